// Delete, rename and test of the open archive, each on a worker like the other operations.
// The library writes an edited archive anew beside the old one, so a failure or a stop leaves
// the archive as it was; after a change the tree is loaded again from the archive.
#include "main_window.h"

#include "failure_words.h"
#include "worker_facade.h"

#include <QItemSelectionModel>
#include <QStatusBar>
#include <QTreeView>

namespace gui {

void MainWindow::deleteSelection() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    const std::vector<std::uint32_t> items = selectedItems();
    if (items.empty()) {
        return;
    }
    QStringList names;
    for (const QModelIndex& row : tree_->selectionModel()->selectedRows(CatalogueModel::Name)) {
        names.push_back(shownPath(model_.entry(row)->fullPath));
    }
    if (!prompts_.confirmDeletion(names)) {
        return;
    }
    startOperation(
        tr("Deletion"),
        [archive = archive_.toStdWString(), items](Job&, WorkerFacade& facade) {
            facade.delegate().DeleteItems(archive, items);
        },
        [this] { reloadKeepingState(); });
}

void MainWindow::renameSelection() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    const QModelIndexList rows = tree_->selectionModel()->selectedRows(CatalogueModel::Name);
    if (rows.size() != 1) {
        return;
    }
    const FileInfo* entry = model_.entry(rows.front());
    const QString title = tr("Renaming");
    const QString current = QString::fromStdWString(entry->name);
    const QString name = prompts_.newName(current);
    if (name.isEmpty() || name == current) {
        return;
    }
    const auto refuse = [this, title, name, shown = shownPath(entry->fullPath)](const QString& why) {
        Report report{Report::Outcome::Failed, title, {}, false, {}};
        report.text = tr("%1 cannot be renamed to %2: %3").arg(shown, name, why);
        prompts_.report(report);
    };
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QStringLiteral(".") ||
        name == QStringLiteral("..")) {
        refuse(tr("a name holds no / or \\ and is not . or .."));
        return;
    }
    // A name taken in the same folder is refused before anything is written, naming the entry.
    const std::vector<FileInfo*>& siblings =
        entry->parent != nullptr ? entry->parent->children : std::vector<FileInfo*>();
    std::vector<FileInfo*> top;
    if (entry->parent == nullptr) {
        model_.catalogue()->find(L"\\", CFileManger::FindByFolder, false, &top);
    }
    for (const FileInfo* other : entry->parent != nullptr ? siblings : top) {
        if (other != entry && !other->isParentEntry && QString::fromStdWString(other->name) == name) {
            refuse(tr("an entry of that name is already there."));
            return;
        }
    }
    // The entry's folder stays: only the last part of its path changes. A folder that the
    // archive only implies (no item of its own) is renamed as the items below it.
    QString from = QString::fromStdWString(entry->fullPath);
    const bool folder = from.endsWith(QLatin1Char('\\'));
    const QString stem = folder ? from.left(from.size() - 1) : from;
    QString to =
        stem.left(stem.lastIndexOf(QLatin1Char('\\')) + 1) + name + (folder ? QStringLiteral("\\") : QString());
    const std::uint32_t items = model_.catalogue()->getArchiveInfo().itemCount;
    std::vector<std::pair<std::uint32_t, std::wstring>> renames;
    std::vector<const FileInfo*> pending{entry};
    while (!pending.empty()) {
        const FileInfo* below = pending.back();
        pending.pop_back();
        if (below->isParentEntry) {
            continue;
        }
        if (below->index < items) {
            QString path = QString::fromStdWString(below->fullPath);
            path = to + path.mid(from.size());
            if (path.endsWith(QLatin1Char('\\'))) {
                path.chop(1);
            }
            renames.emplace_back(below->index, path.replace(QLatin1Char('\\'), QLatin1Char('/')).toStdWString());
        } else {
            pending.insert(pending.end(), below->children.begin(), below->children.end());
        }
    }
    startOperation(
        title,
        [archive = archive_.toStdWString(), renames](Job&, WorkerFacade& facade) {
            // The indices stay the same across renames: the archive keeps its entries' order.
            for (const auto& [index, path] : renames) {
                if (!facade.delegate().RenameItem(archive, index, path)) {
                    return;
                }
            }
        },
        [this, from, to] { reloadKeepingState(from, to); },
        [this, refuse](const std::vector<Failure>& failures, bool passwordGiven) {
            refuse(failureSentence(failures.front(), passwordGiven));
            return true;
        });
}

void MainWindow::testArchive() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    startOperation(
        tr("Test"),
        [archive = archive_.toStdWString()](Job&, WorkerFacade& facade) { facade.delegate().TestArchive(archive); },
        [this] { statusBar()->showMessage(tr("Test finished: every entry is sound"), 10000); });
}

}  // namespace gui
