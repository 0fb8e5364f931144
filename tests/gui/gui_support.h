// What the desktop host's suites share: archives made by the engine's own tool from a small
// folder tree, prompts answered from a script, and the suites' main.
#pragma once

#include "fixtures/fixtures.h"
#include "prompts.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace gui_test {

// The tree every suite browses:
//   top/a/one.txt (10 bytes)  top/a/two.txt (300)  top/a/b/deep.bin (5000)  top/a/b/Zed.txt (7)
//   top/c.txt (40)  top/empty/
void makeTree(const fixtures::fs::path& root);
constexpr std::uint64_t treeBytes = 10 + 300 + 5000 + 7 + 40;

// Runs the engine's tool to make archive of the folders and files in inputs (relative to cwd);
// extra holds switches such as "-pSECRET" or "-mhe=on".
void sevenZipArchive(const fixtures::fs::path& archive, const std::vector<std::string>& inputs,
                     const fixtures::fs::path& cwd, const std::vector<std::string>& extra = {});

// The window's questions, answered by the test: each hook may be replaced, and every call is
// recorded with whether it ran on the window's thread.
class ScriptedPrompts : public gui::Prompts {
public:
    std::function<QString(bool forListing, bool afterWrong)> onPassword = [](bool, bool) { return QString(); };
    std::function<gui::EntryAnswer(const ExtractItemData&)> onEntry = [](const ExtractItemData&) {
        return gui::EntryAnswer{};
    };
    std::function<OverwriteAnswer(const QString& entryPath)> onOverwrite = [](const QString&) {
        return OverwriteAnswer::Cancel;
    };
    QStringList folders;  // answered to folder() in turn
    QStringList startFolders;
    bool extractSubfolder = false;  // the Extract dialog's options, its folder from folders
    bool keepPaths = true;
    OverwriteAnswer existing = OverwriteAnswer::Cancel;  // the folders the Open and folder dialogs started in
    bool stopToClose = true;
    int closeQuestions = 0;
    bool recover = true;
    QStringList opened;  // the files handed to the default application
    QStringList toAdd;  // answered to filesToAdd
    bool update = true;  // answered to confirmUpdate
    QStringList updatesAsked;
    bool confirmAdd = true;
    QStringList recoveryOffers;
    QStringList newNames;  // answered to newName() in turn
    bool confirmDeletions = true;
    std::optional<gui::CompressRequest> compression;

    int passwordQuestions = 0;
    std::vector<ExtractItemData> entriesAsked;
    QStringList overwritesAsked;  // the entry paths
    QStringList deletionsAsked;  // the names shown
    std::vector<gui::Report> reports;
    bool allOnWindowThread = true;

    QString archiveToOpen(const QString& startFolder) override;
    QString folder(const QString& title, const QString& startFolder) override;
    std::optional<gui::ExtractOptions> extractOptions(const QString& startFolder) override;
    QString password(const QString& archive, bool forListing, bool afterWrong) override;
    gui::EntryAnswer entryDecision(const ExtractItemData& entry) override;
    OverwriteAnswer overwrite(const QString& entryPath, const QString& existingPath) override;
    QString newName(const QString& current) override;
    bool confirmDeletion(const QStringList& names) override;
    std::optional<gui::CompressRequest> compressRequest(const QStringList& suggestedInputs) override;
    void report(const gui::Report& report) override;
    bool confirmStopToClose(const QString& title) override;
    void openFile(const QString& path) override;
    bool confirmUpdate(const QString& entry, const QString& archive) override;
    QStringList filesToAdd(const QString& startFolder) override;
    bool confirmAdding(const QStringList& files, const QString& archive) override;
    bool offerRecovery(const QString& text) override;

private:
    void noteThread();
};

}  // namespace gui_test

namespace gui_test {

// The window's settings, data and cache in a folder of this run's own, removed at its end, so
// that neither the user's settings nor another suite running at the same time (Qt's test mode
// shares one folder between all of them) changes what a test reads back.
class PrivateSettings {
public:
    PrivateSettings();

private:
    fixtures::TempDir folder;
};

}  // namespace gui_test

// The library's first binding may set TZ; like the window program, a suite sets it before
// QApplication starts threads.
#define GUI_TEST_MAIN(Suite)                                                                                           \
    int main(int argc, char** argv) {                                                                                  \
        setenv("TZ", ":/etc/localtime", 0);                                                                            \
        const gui_test::PrivateSettings settings;                                                                      \
        QApplication application(argc, argv);                                                                          \
        Suite suite;                                                                                                   \
        return QTest::qExec(&suite, argc, argv);                                                                       \
    }
