#include "archive_summary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace gui {

QString archiveSummary(const QString& archive, const ArchiveInfo& info, const QString& nameEncoding) {
    const QLocale locale;
    QString text = QCoreApplication::translate("gui", "%1: %2 files, %3 folders, %4, packed %5")
                       .arg(QFileInfo(archive).fileName())
                       .arg(info.fileCount)
                       .arg(info.folderCount)
                       .arg(locale.formattedDataSize(static_cast<qint64>(info.totalSize)),
                            locale.formattedDataSize(static_cast<qint64>(info.totalPackedSize)));
    if (info.hasPassword) {
        text += QCoreApplication::translate("gui", ", encrypted entries");
    }
    return text + QCoreApplication::translate("gui", ", names in %1").arg(nameEncoding);
}

QString commentLine(const QString& comment) {
    constexpr qsizetype shown = 60;
    const QString trimmed = comment.trimmed();
    QString line = trimmed.section(QLatin1Char('\n'), 0, 0).trimmed();
    const bool more = line.size() > shown || line.size() < trimmed.size();
    if (line.size() > shown) {
        line.truncate(shown);
    }
    return more ? line + QStringLiteral("…") : line;
}

QString commentToolTip(const QString& comment) {
    if (comment.trimmed().isEmpty()) {
        return {};
    }
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + comment.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace gui
