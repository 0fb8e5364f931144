// What the tree shows of a catalogue beyond its rows: the folders expanded and the entries
// selected, by their paths, so that they come back after the archive is loaded again.
#pragma once

#include <QString>
#include <QStringList>

class QTreeView;

namespace gui {

class CatalogueModel;

struct TreeState {
    QStringList expanded;  // paths in the archive, "\"-separated as the catalogue has them
    QStringList selected;
    QString current;

    // What view shows of model now.
    static TreeState of(const QTreeView& view, const CatalogueModel& model);
    // A path from (an entry or folder) is now to: the paths at or below it follow.
    void renamed(const QString& from, const QString& to);
    // Shows the same in view over the model's new catalogue, where the paths still exist.
    void restore(QTreeView& view, const CatalogueModel& model) const;
};

}  // namespace gui
