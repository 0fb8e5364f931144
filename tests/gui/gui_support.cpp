#include "gui_support.h"

#include <QThread>

namespace gui_test {

void makeTree(const fixtures::fs::path& root) {
    fixtures::writeFile(root / "top/a/one.txt", fixtures::textData(10));
    fixtures::writeFile(root / "top/a/two.txt", fixtures::textData(300, 2));
    fixtures::writeFile(root / "top/a/b/deep.bin", fixtures::randomData(5000));
    fixtures::writeFile(root / "top/a/b/Zed.txt", fixtures::textData(7, 3));
    fixtures::writeFile(root / "top/c.txt", fixtures::textData(40, 4));
    fixtures::fs::create_directories(root / "top/empty");
}

void sevenZipArchive(const fixtures::fs::path& archive, const std::vector<std::string>& inputs,
                     const fixtures::fs::path& cwd, const std::vector<std::string>& extra) {
    std::vector<std::string> args{"a"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(archive.string());
    args.insert(args.end(), inputs.begin(), inputs.end());
    const fixtures::CommandResult made = fixtures::sevenZip(args, cwd);
    if (made.status != 0) {
        qFatal("7z failed: %s", made.output.c_str());
    }
}

void ScriptedPrompts::noteThread() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        allOnWindowThread = false;
    }
}

QString ScriptedPrompts::archiveToOpen(const QString& startFolder) {
    noteThread();
    startFolders.push_back(startFolder);
    return {};
}

QString ScriptedPrompts::folder(const QString&, const QString& startFolder) {
    noteThread();
    startFolders.push_back(startFolder);
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

std::optional<gui::ExtractOptions> ScriptedPrompts::extractOptions(const QString& startFolder) {
    const QString chosen = folder(QString(), startFolder);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return gui::ExtractOptions{chosen, extractSubfolder, keepPaths, existing};
}

QString ScriptedPrompts::password(const QString&, bool forListing, bool afterWrong) {
    noteThread();
    ++passwordQuestions;
    return onPassword(forListing, afterWrong);
}

gui::EntryAnswer ScriptedPrompts::entryDecision(const ExtractItemData& entry) {
    noteThread();
    entriesAsked.push_back(entry);
    return onEntry(entry);
}

OverwriteAnswer ScriptedPrompts::overwrite(const QString& entryPath, const QString&) {
    noteThread();
    overwritesAsked.push_back(entryPath);
    return onOverwrite(entryPath);
}

QString ScriptedPrompts::newName(const QString&) {
    noteThread();
    return newNames.isEmpty() ? QString() : newNames.takeFirst();
}

bool ScriptedPrompts::confirmDeletion(const QStringList& names) {
    noteThread();
    deletionsAsked += names;
    return confirmDeletions;
}

std::optional<gui::CompressRequest> ScriptedPrompts::compressRequest(const QStringList&) {
    noteThread();
    return compression;
}

void ScriptedPrompts::report(const gui::Report& report) {
    noteThread();
    reports.push_back(report);
}

void ScriptedPrompts::openFile(const QString& path) {
    noteThread();
    opened.push_back(path);
}

bool ScriptedPrompts::confirmUpdate(const QString& entry, const QString&) {
    noteThread();
    updatesAsked.push_back(entry);
    return update;
}

QStringList ScriptedPrompts::filesToAdd(const QString&) {
    noteThread();
    return toAdd;
}

bool ScriptedPrompts::confirmAdding(const QStringList&, const QString&) {
    noteThread();
    return confirmAdd;
}

bool ScriptedPrompts::confirmStopToClose(const QString&) {
    noteThread();
    ++closeQuestions;
    return stopToClose;
}

bool ScriptedPrompts::offerRecovery(const QString& text) {
    noteThread();
    recoveryOffers.push_back(text);
    return recover;
}

PrivateSettings::PrivateSettings() {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const fixtures::fs::path place = folder / variable;
        fixtures::fs::create_directories(place);
        setenv(variable, place.c_str(), 1);
    }
}

}  // namespace gui_test
