#include "archive_summary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace gui {

QString archiveSummary(const QString& archive, const ArchiveInfo& info) {
    const QLocale locale;
    QString text = QCoreApplication::translate("gui", "%1: %2 files, %3 folders, %4, packed %5")
                       .arg(QFileInfo(archive).fileName())
                       .arg(info.fileCount)
                       .arg(info.folderCount)
                       .arg(locale.formattedDataSize(static_cast<qint64>(info.totalSize)),
                            locale.formattedDataSize(static_cast<qint64>(info.totalPackedSize)));
    if (info.hasPassword) text += QCoreApplication::translate("gui", ", encrypted entries");
    return text;
}

} // namespace gui
