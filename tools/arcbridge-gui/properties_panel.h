// The information panel beside the tree: the open archive's properties while no single entry
// is selected, else the selected entry's.
#pragma once

#include "archive_summary.h"

#include <QDockWidget>

class QImage;
class QLabel;

namespace gui {

class CatalogueModel;

class PropertiesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit PropertiesPanel(QWidget* parent);

    // The archive's part, kept for when no entry is selected.
    // encryptedNames: its listing needed a password; format: empty when not known.
    void setArchive(const QString& archive, const QString& format, const ArchiveInfo& info, const EntryCounts& counts,
                    const QString& comment, const QString& nameEncoding, bool encryptedNames,
                    const ArchiveTraits& traits);
    // Shows entry's details (null: the archive's).
    void showEntry(const FileInfo* entry, const CatalogueModel& model);
    QString text() const;
    // The selected entry's content, below its details (both empty: none).
    void showPreview(const QString& text, const QImage& image);
    QString previewText() const;

private:
    QLabel* label_;
    QLabel* preview_;
    QString archiveText_;
    // The entries of a tarball are packed together into its compression: none has a packed
    // size of its own (the tar's blocks are no compression).
    bool packedTogether_ = false;
};

}  // namespace gui
