// The facade a worker thread drives the library with: made on that thread (a facade serves
// one thread), its callbacks feeding the job's progress and failures and asking the window's
// prompts through blocking calls to the window thread. The overwrite question's "all" answers
// are kept by the library for the rest of its call, so they need no memory here.
#pragma once

#include "job.h"
#include "prompts.h"

#include <arcbridge/interface/Bit7zDelegate.h>

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace gui {

class WorkerFacade {
public:
    // archive names the archive in the password question. known: the password the user gave
    // for it before (tried without asking); afterWrong: the first question says that the last
    // answer was wrong.
    WorkerFacade(Job& job, QObject* window, Prompts& prompts, QString archive, std::wstring known = {},
                 bool afterWrong = false);
    ~WorkerFacade();
    WorkerFacade(const WorkerFacade&) = delete;
    WorkerFacade& operator=(const WorkerFacade&) = delete;

    Bit7zDelegate& delegate() { return delegate_; }
    // The last password the user gave (or the known one), for the catalogue's Cread after the
    // listing check; empty when none.
    const std::wstring& lastPassword() const { return lastPassword_; }
    // Answers FileNameEx from the window's per-entry question, until the user answers one
    // for all remaining entries.
    void askEntryDecisions();
    // Files at these entry paths ("/"-separated, below the output folder) are the operation's
    // own from an earlier run: replaced without asking.
    // Answers every overwrite question so (an "all" answer) instead of asking.
    void answerOverwrites(OverwriteAnswer answer) { overwriteAnswer_ = answer; }
    void replaceWithoutAsking(std::function<bool(const QString& entryPath)> own) { own_ = std::move(own); }
    // The extractions by index read with the stored password only and never ask for one.
    // Before one of them that reads the encrypted entry probe (none: nothing encrypted is
    // read), a password not known yet is asked for and checked by decoding probe, the output
    // thrown away, so that a wrong one writes nothing. False when the user gave up or the
    // password did not open probe (reported: the operation is made again, asking again).
    bool obtainPassword(const std::wstring& archive, std::optional<std::uint32_t> probe);

private:
    std::wstring askPassword(bool forListing, const std::wstring& rejected);
    std::int32_t decide(const ExtractItemData& entry);
    OverwriteAnswer askOverwrite(const std::wstring& entryPath, const std::wstring& existingPath);

    Job& job_;
    QObject* window_;
    Prompts& prompts_;
    QString archive_;
    std::wstring lastPassword_;
    bool afterWrong_;
    std::optional<EntryDecision> forAll_;
    std::function<bool(const QString&)> own_;
    std::optional<OverwriteAnswer> overwriteAnswer_;
    Bit7zDelegate delegate_;
};

}  // namespace gui
