#include "tree_state.h"

#include "catalogue_model.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <vector>

namespace gui {

namespace {

QString pathOf(const CatalogueModel& model, const QModelIndex& index) {
    const FileInfo* entry = model.entry(index);
    return entry == nullptr ? QString() : QString::fromStdWString(entry->fullPath);
}

void expandedBelow(const QTreeView& view, const CatalogueModel& model, const QModelIndex& folder, QStringList& paths) {
    // Only the rows of folders already gathered: an expanded folder's are.
    for (int row = 0; row < model.rowCount(folder); ++row) {
        const QModelIndex child = model.index(row, CatalogueModel::Name, folder);
        if (view.isExpanded(child)) {
            paths.push_back(pathOf(model, child));
            expandedBelow(view, model, child, paths);
        }
    }
}

QModelIndex indexOfPath(const CatalogueModel& model, const QString& path) {
    CFileManger* catalogue = model.catalogue();
    if (catalogue == nullptr || path.isEmpty()) {
        return {};
    }
    std::vector<FileInfo*> found;
    catalogue->find(path.toStdWString(), CFileManger::FindByPath, false, &found);
    for (const FileInfo* entry : found) {
        if (!entry->isParentEntry && QString::fromStdWString(entry->fullPath) == path) {
            return model.indexOf(entry);
        }
    }
    return {};
}

QString renamedPath(const QString& path, const QString& from, const QString& to) {
    if (path == from) {
        return to;
    }
    // A folder's path ends in a backslash, so the prefix stops at a whole name.
    if (from.endsWith(QLatin1Char('\\')) && path.startsWith(from)) {
        return to + path.mid(from.size());
    }
    return path;
}

}  // namespace

TreeState TreeState::of(const QTreeView& view, const CatalogueModel& model) {
    TreeState state;
    expandedBelow(view, model, {}, state.expanded);
    for (const QModelIndex& row : view.selectionModel()->selectedRows(CatalogueModel::Name)) {
        state.selected.push_back(pathOf(model, row));
    }
    state.current = pathOf(model, view.currentIndex());
    return state;
}

void TreeState::renamed(const QString& from, const QString& to) {
    for (QString& path : expanded) {
        path = renamedPath(path, from, to);
    }
    for (QString& path : selected) {
        path = renamedPath(path, from, to);
    }
    current = renamedPath(current, from, to);
}

void TreeState::restore(QTreeView& view, const CatalogueModel& model) const {
    for (const QString& path : expanded) {
        const QModelIndex folder = indexOfPath(model, path);
        if (folder.isValid()) {
            view.expand(folder);
        }
    }
    QItemSelection selection;
    for (const QString& path : selected) {
        const QModelIndex row = indexOfPath(model, path);
        if (row.isValid()) {
            selection.select(row, row);
        }
    }
    const QModelIndex now = indexOfPath(model, current);
    if (now.isValid()) {
        view.selectionModel()->setCurrentIndex(now, QItemSelectionModel::NoUpdate);
    }
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace gui
