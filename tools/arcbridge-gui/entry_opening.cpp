// Opening an entry with the desktop's default application, dragging entries out, and adding
// files to the open archive (from the Add action or dropped on the window).
#include "main_window.h"

#include "dragged_entries.h"
#include "failure_words.h"
#include "formats_offered.h"
#include "worker_facade.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

namespace gui {

QString MainWindow::privateFolder() {
    // A private folder of the session (mode 0700), removed when the window goes; each use in
    // a folder of its own, so that two entries of one name do not meet.
    if (!openedEntries_) {
        openedEntries_ =
            std::make_unique<QTemporaryDir>(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                                .filePath(QStringLiteral("arcbridge-XXXXXX")));
    }
    return openedEntries_->isValid() ? openedEntries_->filePath(QString::number(++openedCount_)) : QString();
}

QMimeData* MainWindow::draggedEntries(const std::vector<const FileInfo*>& entries) {
    if (busy()) {
        return nullptr;
    }
    const std::vector<std::uint32_t> items = itemsOf(entries);
    std::wstring password = passwords_.find(archive_);
    // The files are extracted while the drop target waits for them, when no question can be
    // asked; so an encrypted file whose password is not known yet starts no drag: the password
    // is asked for (and checked) now, kept for the session, and the next drag gives the files.
    if (password.empty()) {
        if (const std::optional<std::uint32_t> probe = passwordProbe(items)) {
            QTimer::singleShot(0, this, [this, probe] { obtainPassword(probe); });
            return nullptr;
        }
    }
    const QString folder = privateFolder();
    if (folder.isEmpty()) {
        return nullptr;
    }
    QStringList shown;
    for (const FileInfo* entry : entries) {
        QString path = shownPath(entry->fullPath);
        if (path.endsWith(QLatin1Char('/'))) {
            path.chop(1);
        }
        shown.push_back(path);
    }
    return new DraggedEntries(archive_.toStdWString(), items, folder, shown, std::move(password));
}

void MainWindow::obtainPassword(std::optional<std::uint32_t> probe) {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    startOperation(
        tr("Password"),
        [archive = archive_.toStdWString(), probe](Job&, WorkerFacade& facade) {
            facade.obtainPassword(archive, probe);
        },
        [this] { statusBar()->showMessage(tr("The password is kept: drag the entries again."), 10000); });
}

void MainWindow::openEntry(const QModelIndex& index) {
    const FileInfo* entry = model_.entry(index);
    if (busy() || entry == nullptr || entry->isDir || !hostkit::isArchiveItem(*model_.catalogue(), *entry)) {
        return;
    }
    // A private folder of the session (mode 0700), removed when the window goes; each entry in
    // a folder of its own, so that two entries of one name do not meet.
    if (!openedEntries_) {
        openedEntries_ =
            std::make_unique<QTemporaryDir>(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                                .filePath(QStringLiteral("arcbridge-XXXXXX")));
    }
    if (!openedEntries_->isValid()) {
        return;
    }
    const QString folder = openedEntries_->filePath(QString::number(++openedCount_));
    const QString file = QDir(folder).filePath(shownPath(entry->fullPath));
    startOperation(
        tr("Opening"),
        [archive = archive_.toStdWString(), index = entry->index, folder = folder.toStdWString(),
         probe = passwordProbe({entry->index})](Job&, WorkerFacade& facade) {
            if (facade.obtainPassword(archive, probe)) {
                facade.delegate().ExtractItems(archive, {index}, folder);
            }
        },
        [this, file, folder, entryPath = shownPath(entry->fullPath), archive = archive_] {
            watchOpened(file, folder, entryPath, archive);
            prompts_.openFile(file);
        });
}

// The application may change the copy: the archive is offered the change, as Ark does. The
// copy's top folder (or the file, at the top) is added with update mode Update, which puts it
// in the entry's place; editors that save by replacing the file are followed too.
void MainWindow::watchOpened(const QString& file, const QString& folder, const QString& entryPath,
                             const QString& archive) {
    if (!openedWatcher_) {
        openedWatcher_ = std::make_unique<QFileSystemWatcher>();
        connect(openedWatcher_.get(), &QFileSystemWatcher::fileChanged, this, [this](const QString& changed) {
            const auto found = opened_.find(changed);
            if (found == opened_.end()) {
                return;
            }
            if (QFileInfo::exists(changed) && !openedWatcher_->files().contains(changed)) {
                openedWatcher_->addPath(changed);
            }
            const OpenedEntry entry = found->second;
            if (!QFileInfo::exists(changed) || busy() || entry.archive != archive_ ||
                !prompts_.confirmUpdate(entry.path, entry.archive)) {
                return;
            }
            const OutputChoice* format = choiceForName(archive_);
            if (format == nullptr || format->tarball || format->holdsOneFile) {
                return;
            }
            const QString top = QDir(entry.folder).filePath(entry.path.section(QLatin1Char('/'), 0, 0));
            startOperation(
                tr("Updating"),
                [archive = archive_.toStdWString(), top = top.toStdWString(),
                 outFormat = format->format](Job&, WorkerFacade& facade) {
                    facade.delegate().setUpdateMode(bit7z::UpdateMode::Update);
                    facade.delegate().Compress(std::vector<std::wstring>{top}, archive, outFormat);
                },
                [this] { reloadKeepingState(); });
        });
    }
    opened_[file] = {folder, entryPath, archive};
    openedWatcher_->addPath(file);
}

void MainWindow::addFiles() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    addToArchive(prompts_.filesToAdd(startFolder()));
}

void MainWindow::addToArchive(const QStringList& files) {
    const OutputChoice* format = choiceForName(archive_);
    if (files.isEmpty() || busy()) {
        return;
    }
    // Only the formats that hold many entries take more; a tarball or a one-file format would
    // have to be made anew.
    if (format == nullptr || format->tarball || format->holdsOneFile) {
        Report report{Report::Outcome::Failed, tr("Adding"), {}, false, {}};
        report.text = tr("Files cannot be added to %1: only 7z, zip, tar and wim archives take more.")
                          .arg(QFileInfo(archive_).fileName());
        prompts_.report(report);
        return;
    }
    std::vector<std::wstring> inputs;
    for (const QString& input : files) {
        inputs.push_back(input.toStdWString());
    }
    startOperation(
        tr("Adding"),
        [archive = archive_.toStdWString(), inputs, outFormat = format->format](Job&, WorkerFacade& facade) {
            facade.delegate().setUpdateMode(bit7z::UpdateMode::Update);
            facade.delegate().Compress(inputs, archive, outFormat);
        },
        [this] { reloadKeepingState(); });
}

}  // namespace gui
