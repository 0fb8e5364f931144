// Entries dragged out of the window to a file manager. The drop target asks for the files
// only when the user lets go, so they are extracted then (into the window's private folder),
// not when the drag starts.
#pragma once

#include <QMimeData>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace gui {

class DraggedEntries : public QMimeData {
    Q_OBJECT
public:
    // items: the archive's items to extract into folder; shown: the paths (below folder) of
    // the entries dragged, handed over as URLs. password: the one known for the archive.
    DraggedEntries(std::wstring archive, std::vector<std::uint32_t> items, QString folder, QStringList shown,
                   std::wstring password);
    ~DraggedEntries() override;

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    std::wstring archive_;
    std::vector<std::uint32_t> items_;
    QString folder_;
    QStringList shown_;
    std::wstring password_;
    mutable bool extracted_ = false;
    mutable bool failed_ = false;
};

}  // namespace gui
