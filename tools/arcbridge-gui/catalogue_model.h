// The tree view's model over a loaded catalogue. It reads FileInfo::children lazily: a
// folder's rows are gathered and sorted only when the view first asks for them, so opening a
// catalogue of a million entries costs the top level and nothing more.
#pragma once

#include "entry_icons.h"

#include <arcbridge/catalogue/CFileManger.h>

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gui {

class CatalogueModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { Name, Size, PackedSize, Modified, Crc, Encrypted, LinkTarget, ColumnCount };

    explicit CatalogueModel(QObject* parent = nullptr);
    ~CatalogueModel() override;

    // Shows catalogue (null: nothing); the model keeps it, since the rows point into it.
    void setCatalogue(std::unique_ptr<CFileManger> catalogue);
    CFileManger* catalogue() const { return catalogue_.get(); }
    const FileInfo* entry(const QModelIndex& index) const;
    // The index of entry's row, its folders' rows gathered on the way.
    QModelIndex indexOf(const FileInfo* entry) const;
    // Where entry points when it is a symbolic link (as stored); empty for any other entry.
    QString linkTarget(const FileInfo& entry) const;

    // Shows only the entries whose name holds pattern (without regard to case), or matches it
    // as a whole when it has * or ?, with the folders on their way; empty shows all.
    void setNameFilter(const QString& pattern);
    bool filtered() const { return filtered_; }
    // The entries that match the filter, in no order.
    const std::vector<const FileInfo*>& matches() const { return matches_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Dragging rows out: the data comes from dragData, given the entries of the rows.
    using DragData = std::function<QMimeData*(const std::vector<const FileInfo*>& entries)>;
    void setDragData(DragData dragData) { dragData_ = std::move(dragData); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    // The rows of folder (null: the top level), sorted; gathered on first use.
    const std::vector<const FileInfo*>& rowsOf(const FileInfo* folder) const;
    void sortRows(std::vector<const FileInfo*>& rows) const;
    void numberRows(const std::vector<const FileInfo*>& rows) const;
    QVariant display(const FileInfo& entry, int column) const;

    std::unique_ptr<CFileManger> catalogue_;
    std::vector<const FileInfo*> top_;
    mutable std::unordered_map<const FileInfo*, std::vector<const FileInfo*>> rows_;
    mutable std::unordered_map<const FileInfo*, int> rowOf_;
    int sortColumn_ = Name;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    EntryIcons icons_;
    DragData dragData_;
    bool filtered_ = false;
    std::vector<const FileInfo*> matches_;
    std::unordered_set<const FileInfo*> shown_;  // matches and the folders above them
};

}  // namespace gui
