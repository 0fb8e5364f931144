// The information panel beside the tree: the open archive's properties while no single entry
// is selected, else the selected entry's.
#pragma once

#include "archive_summary.h"

#include <QDockWidget>

class QLabel;

namespace gui {

class CatalogueModel;

class PropertiesPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit PropertiesPanel(QWidget* parent);

    // The archive's part, kept for when no entry is selected.
    void setArchive(const QString& archive, const ArchiveInfo& info, const EntryCounts& counts, const QString& comment,
                    const QString& nameEncoding);
    // Shows entry's details (null: the archive's).
    void showEntry(const FileInfo* entry, const CatalogueModel& model);
    QString text() const;

private:
    QLabel* label_;
    QString archiveText_;
};

}  // namespace gui
