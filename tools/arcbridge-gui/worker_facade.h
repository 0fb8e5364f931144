// The facade a worker thread drives the library with: made on that thread (a facade serves
// one thread), its callbacks feeding the job's progress and failures and asking the window's
// prompts through blocking calls to the window thread. The overwrite question's "all" answers
// are kept by the library for the rest of its call, so they need no memory here.
#pragma once

#include "job.h"
#include "prompts.h"

#include "interface/Bit7zDelegate.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace gui {

class WorkerFacade {
public:
    // archive names the archive in the password question.
    WorkerFacade(Job& job, QObject* window, Prompts& prompts, QString archive);
    ~WorkerFacade();
    WorkerFacade(const WorkerFacade&) = delete;
    WorkerFacade& operator=(const WorkerFacade&) = delete;

    Bit7zDelegate& delegate() { return delegate_; }
    // The last password the user gave, for the catalogue's Cread after the listing check.
    const std::wstring& lastPassword() const { return lastPassword_; }
    // Answers FileNameEx from the window's per-entry question, until the user answers one
    // for all remaining entries.
    void askEntryDecisions();

private:
    std::wstring askPassword(bool forListing, const std::wstring& rejected);
    std::int32_t decide(const ExtractItemData& entry);
    OverwriteAnswer askOverwrite(const std::wstring& entryPath, const std::wstring& existingPath);

    Job& job_;
    QObject* window_;
    Prompts& prompts_;
    QString archive_;
    std::wstring lastPassword_;
    std::optional<EntryDecision> forAll_;
    Bit7zDelegate delegate_;
};

}  // namespace gui
