#include "catalogue_model.h"

#include "hostkit/callback_values.h"

#include "failure_words.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cwctype>

namespace gui {

namespace {

// Names compare without regard to case first, so that "b" follows "A"; case breaks ties.
int compareNames(const std::wstring& a, const std::wstring& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::wint_t x = std::towlower(static_cast<std::wint_t>(a[i]));
        const std::wint_t y = std::towlower(static_cast<std::wint_t>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

template <typename Value>
int compareValues(Value a, Value b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareBy(int column, const FileInfo& a, const FileInfo& b) {
    switch (column) {
    case CatalogueModel::Size: return compareValues(a.size, b.size);
    case CatalogueModel::PackedSize: return compareValues(a.packedSize, b.packedSize);
    case CatalogueModel::Modified: return compareValues(a.lastWriteTime, b.lastWriteTime);
    case CatalogueModel::Crc: return compareValues(a.crc, b.crc);
    case CatalogueModel::Encrypted: return compareValues(a.isEncrypted, b.isEncrypted);
    default: return 0;
    }
}

// Rows shown of a folder's entries: the catalogue's parent pseudo-entry is a navigation aid
// of list views, never a row of the tree.
std::vector<const FileInfo*> shownEntries(const std::vector<FileInfo*>& entries) {
    std::vector<const FileInfo*> rows;
    rows.reserve(entries.size());
    for (const FileInfo* entry : entries) {
        if (!entry->isParentEntry) {
            rows.push_back(entry);
        }
    }
    return rows;
}

QString sizeText(std::uint64_t bytes) { return QLocale().toString(static_cast<qulonglong>(bytes)); }

}  // namespace

CatalogueModel::CatalogueModel(QObject* parent) : QAbstractItemModel(parent) {}

CatalogueModel::~CatalogueModel() = default;

void CatalogueModel::setCatalogue(std::unique_ptr<CFileManger> catalogue) {
    beginResetModel();
    rows_.clear();
    rowOf_.clear();
    top_.clear();
    catalogue_ = std::move(catalogue);
    filtered_ = false;
    matches_.clear();
    shown_.clear();
    if (catalogue_) {
        std::vector<FileInfo*> top;
        catalogue_->find(L"\\", CFileManger::FindByFolder, false, &top);
        top_ = shownEntries(top);
    }
    endResetModel();
}

const FileInfo* CatalogueModel::entry(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const FileInfo*>(index.internalPointer()) : nullptr;
}

QModelIndex CatalogueModel::indexOf(const FileInfo* target) const {
    if (target == nullptr) {
        return {};
    }
    rowsOf(target->parent);  // numbers target among its folder's rows
    if (target->parent != nullptr) {
        indexOf(target->parent);
    }
    const auto row = rowOf_.find(target);
    return row == rowOf_.end() ? QModelIndex() : createIndex(row->second, Name, const_cast<FileInfo*>(target));
}

void CatalogueModel::setNameFilter(const QString& pattern) {
    beginResetModel();
    rows_.clear();
    rowOf_.clear();
    matches_.clear();
    shown_.clear();
    filtered_ = !pattern.isEmpty() && catalogue_;
    if (filtered_) {
        const bool wildcard = pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
        const QRegularExpression whole(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
        std::vector<const FileInfo*> pending(top_.begin(), top_.end());
        while (!pending.empty()) {
            const FileInfo* entry = pending.back();
            pending.pop_back();
            const QString name = QString::fromStdWString(entry->name);
            if (wildcard ? whole.match(name).hasMatch() : name.contains(pattern, Qt::CaseInsensitive)) {
                matches_.push_back(entry);
                // Up to the first folder already shown, whose own folders are too.
                const FileInfo* up = entry;
                while (up != nullptr && shown_.insert(up).second) {
                    up = up->parent;
                }
            }
            for (const FileInfo* child : entry->children) {
                if (!child->isParentEntry) {
                    pending.push_back(child);
                }
            }
        }
    }
    endResetModel();
}

const std::vector<const FileInfo*>& CatalogueModel::rowsOf(const FileInfo* folder) const {
    auto found = rows_.find(folder);
    if (found != rows_.end()) {
        return found->second;
    }
    std::vector<const FileInfo*> rows = folder == nullptr ? top_ : shownEntries(folder->children);
    if (filtered_) {
        std::erase_if(rows, [this](const FileInfo* entry) { return shown_.count(entry) == 0; });
    }
    sortRows(rows);
    numberRows(rows);
    return rows_.emplace(folder, std::move(rows)).first->second;
}

void CatalogueModel::sortRows(std::vector<const FileInfo*>& rows) const {
    const int column = sortColumn_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    std::sort(rows.begin(), rows.end(), [column, descending](const FileInfo* a, const FileInfo* b) {
        // Folders come first in either order, as file managers show them.
        if (a->isDir != b->isDir) {
            return a->isDir;
        }
        int order = compareBy(column, *a, *b);
        if (order == 0) {
            order = compareNames(a->name, b->name);
        }
        if (order == 0) {
            order = compareValues(a->index, b->index);
        }
        return descending ? order > 0 : order < 0;
    });
}

void CatalogueModel::numberRows(const std::vector<const FileInfo*>& rows) const {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rowOf_[rows[row]] = static_cast<int>(row);
    }
}

QModelIndex CatalogueModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != Name)) {
        return {};
    }
    const std::vector<const FileInfo*>& rows = rowsOf(entry(parent));
    if (static_cast<std::size_t>(row) >= rows.size()) {
        return {};
    }
    return createIndex(row, column, const_cast<FileInfo*>(rows[static_cast<std::size_t>(row)]));
}

QModelIndex CatalogueModel::parent(const QModelIndex& child) const {
    const FileInfo* shown = entry(child);
    if (shown == nullptr || shown->parent == nullptr) {
        return {};
    }
    const auto row = rowOf_.find(shown->parent);
    if (row == rowOf_.end()) {
        return {};
    }
    return createIndex(row->second, Name, shown->parent);
}

int CatalogueModel::rowCount(const QModelIndex& parent) const {
    if (!catalogue_ || (parent.isValid() && parent.column() != Name)) {
        return 0;
    }
    const FileInfo* folder = entry(parent);
    if (folder != nullptr && !folder->isDir) {
        return 0;
    }
    return static_cast<int>(rowsOf(folder).size());
}

int CatalogueModel::columnCount(const QModelIndex&) const { return ColumnCount; }

bool CatalogueModel::hasChildren(const QModelIndex& parent) const {
    // Answered from the catalogue without gathering the folder's rows.
    if (!parent.isValid()) {
        return filtered_ ? !shown_.empty() : !top_.empty();
    }
    const FileInfo* folder = entry(parent);
    if (parent.column() != Name || !folder->isDir || folder->children.empty()) {
        return false;
    }
    // Filtered, a folder shows rows when a match lies below it (it is shown for that, or is one).
    return !filtered_ || !rowsOf(folder).empty();
}

QString CatalogueModel::linkTarget(const FileInfo& shown) const {
    std::wstring target;
    if (shown.isDir || !hostkit::isArchiveItem(*catalogue_, shown) ||
        hostkit::linkKindOf(*catalogue_, shown.index, &target) != hostkit::LinkKind::Symbolic) {
        return {};
    }
    return QString::fromStdWString(target);
}

QVariant CatalogueModel::display(const FileInfo& shown, int column) const {
    switch (column) {
    case Name: return shownPath(shown.name);
    case Size: return sizeText(shown.size);
    case PackedSize: return sizeText(shown.packedSize);
    case Modified:
        // An entry that stores no time (a gzip stream made with gzip -n) shows none.
        if (!shown.hasLastWriteTime) {
            return {};
        }
        return QDateTime::fromSecsSinceEpoch(shown.lastWriteTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Crc:
        if (shown.isDir || shown.crc == 0) {
            return {};
        }
        return QStringLiteral("%1").arg(shown.crc, 8, 16, QLatin1Char('0')).toUpper();
    case LinkTarget: {
        const QString target = linkTarget(shown);
        return target.isEmpty() ? QVariant() : QVariant(QStringLiteral("→ ") + target);
    }
    case Encrypted:
        // The lock's words, for screen readers and for the column's text.
        return shown.isEncrypted ? tr("Encrypted") : QVariant();
    default: return {};
    }
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const {
    const FileInfo* shown = entry(index);
    if (shown == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return display(*shown, index.column());
    case Qt::DecorationRole:
        if (index.column() == Name) {
            if (shown->isDir) {
                return icons_.folder();
            }
            if (!linkTarget(*shown).isEmpty()) {
                return icons_.link();
            }
            return icons_.forFile(QString::fromStdWString(shown->name), QString::fromStdWString(shown->extension));
        }
        if (index.column() == Encrypted && shown->isEncrypted) {
            return icons_.lock();
        }
        return {};
    case Qt::ToolTipRole: {
        const QString target = linkTarget(*shown);
        const QString path = shownPath(shown->fullPath);
        return target.isEmpty() ? path : tr("%1, a symbolic link to %2").arg(path, target);
    }
    case Qt::AccessibleTextRole:
        if (index.column() == Encrypted) {
            return shown->isEncrypted ? tr("Encrypted") : tr("Not encrypted");
        }
        return display(*shown, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == Size || index.column() == PackedSize || index.column() == Crc) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    default: return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Name: return tr("Name");
    case Size: return tr("Size");
    case PackedSize: return tr("Packed");
    case Modified: return tr("Modified");
    case Crc: return tr("CRC");
    case Encrypted: return tr("Encrypted");
    case LinkTarget: return tr("Link to");
    default: return {};
    }
}

Qt::ItemFlags CatalogueModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (index.isValid() && dragData_) {
        flags |= Qt::ItemIsDragEnabled;
    }
    return flags;
}

QStringList CatalogueModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

QMimeData* CatalogueModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<const FileInfo*> entries;
    for (const QModelIndex& index : indexes) {
        if (index.column() == Name && entry(index) != nullptr) {
            entries.push_back(entry(index));
        }
    }
    return dragData_ && !entries.empty() ? dragData_(entries) : nullptr;
}

void CatalogueModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    sortColumn_ = column;
    sortOrder_ = order;
    rowOf_.clear();
    for (auto& [folder, rows] : rows_) {
        sortRows(rows);
        numberRows(rows);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& kept : before) {
        const FileInfo* shown = entry(kept);
        after.push_back(createIndex(rowOf_.at(shown), kept.column(), const_cast<FileInfo*>(shown)));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace gui
