// Delete, rename and test of the open archive, each on a worker like the other operations.
// The library writes an edited archive anew beside the old one, so a failure or a stop leaves
// the archive as it was; after a change the tree is loaded again from the archive.
#include "main_window.h"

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
        names.push_back(QString::fromStdWString(model_.entry(row)->fullPath));
    }
    if (!prompts_.confirmDeletion(names)) {
        return;
    }
    startOperation(
        tr("Deletion"),
        [archive = archive_.toStdWString(), items](Job&, WorkerFacade& facade) {
            facade.delegate().DeleteItems(archive, items);
        },
        [this] { openArchive(archive_); });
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
    // A folder the catalogue made up for its entries' paths is no item of the archive.
    if (entry->index >= model_.catalogue()->getArchiveInfo().itemCount) {
        prompts_.report({Report::Outcome::Failed,
                         title,
                         {{-1,
                           tr("This folder is not stored in the archive, only the paths of its entries; "
                              "rename those.")
                               .toStdWString(),
                           entry->fullPath}}});
        return;
    }
    const QString current = QString::fromStdWString(entry->name);
    const QString name = prompts_.newName(current);
    if (name.isEmpty() || name == current) {
        return;
    }
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        prompts_.report({Report::Outcome::Failed,
                         title,
                         {{-1, tr("A name holds no / or \\.").toStdWString(), name.toStdWString()}}});
        return;
    }
    // The entry's folder stays: only the last part of its path changes.
    QString path = QString::fromStdWString(entry->fullPath);
    if (path.endsWith(QLatin1Char('\\'))) {
        path.chop(1);
    }
    path = path.left(path.lastIndexOf(QLatin1Char('\\')) + 1) + name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    startOperation(
        title,
        [archive = archive_.toStdWString(), index = entry->index, path = path.toStdWString()](
            Job&, WorkerFacade& facade) { facade.delegate().RenameItem(archive, index, path); },
        [this] { openArchive(archive_); });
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
