#include "archive_summary.h"

#include "hostkit/callback_values.h"
#include <arcbridge/bit7z/bitformattable.hpp>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <vector>

namespace gui {

EntryCounts countEntries(CFileManger& catalogue) {
    EntryCounts counts;
    const ArchiveInfo info = catalogue.getArchiveInfo();
    std::vector<FileInfo*> pending;
    catalogue.find(L"\\", CFileManger::FindByFolder, false, &pending);
    while (!pending.empty()) {
        const FileInfo* entry = pending.back();
        pending.pop_back();
        if (entry->isParentEntry) {
            continue;
        }
        counts.encrypted = counts.encrypted || entry->isEncrypted;
        if (entry->isDir) {
            ++counts.folders;
            pending.insert(pending.end(), entry->children.begin(), entry->children.end());
        } else if (hostkit::isArchiveItem(*entry, info) &&
                   hostkit::linkKindOf(catalogue, entry->index) == hostkit::LinkKind::Symbolic) {
            ++counts.links;
        } else {
            ++counts.files;
        }
    }
    return counts;
}

QString archiveSummary(const QString& archive, const ArchiveInfo& info, const EntryCounts& counts,
                       const QString& nameEncoding) {
    const QLocale locale;
    // One form for one and one for more serve English, German and Chinese alike.
    const auto counted = [](std::uint64_t count, const char* one, const char* more) {
        return count == 1 ? QCoreApplication::translate("gui", one)
                          : QCoreApplication::translate("gui", more).arg(count);
    };
    QString text = QFileInfo(archive).fileName() + QStringLiteral(": ") +
                   counted(counts.files, QT_TRANSLATE_NOOP("gui", "1 file"), QT_TRANSLATE_NOOP("gui", "%1 files"));
    text += QStringLiteral(", ") +
            counted(counts.folders, QT_TRANSLATE_NOOP("gui", "1 folder"), QT_TRANSLATE_NOOP("gui", "%1 folders"));
    if (counts.links != 0) {
        text += QStringLiteral(", ") + counted(counts.links, QT_TRANSLATE_NOOP("gui", "1 symbolic link"),
                                               QT_TRANSLATE_NOOP("gui", "%1 symbolic links"));
    }
    text += QCoreApplication::translate("gui", ", %1, packed %2")
                .arg(locale.formattedDataSize(static_cast<qint64>(info.totalSize)),
                     locale.formattedDataSize(static_cast<qint64>(info.totalPackedSize)));
    if (info.hasPassword || counts.encrypted) {
        text += QCoreApplication::translate("gui", ", encrypted");
    }
    return text + QCoreApplication::translate("gui", ", names in %1").arg(nameEncoding);
}

namespace {

QString displayName(std::uint8_t formatId) {
    const bit7z::BitFormatRow* row = bit7z::BitFormatTable::find(formatId);
    return row == nullptr ? QString() : QString::fromUtf8(row->display);
}

}  // namespace

QString archiveFormatName(const QString& archive, const ArchiveTraits& traits) {
    if (traits.tarballCompression != 0) {
        const QString compression = displayName(traits.tarballCompression);
        const QString tar = displayName(bit7z::BitFormat::Tar.value());
        return compression.isEmpty() ? tar : tar + QStringLiteral(" (") + compression + QLatin1Char(')');
    }
    // Without the engine: what the content and the name tell is enough to name it.
    const bit7z::BitInFormat* format = CFileManger::getArchiveFormat_s(archive.toStdWString(), nullptr);
    if (format == nullptr || *format == bit7z::BitFormat::Auto) {
        return {};
    }
    return displayName(format->value());
}

ArchiveInfo shownArchiveInfo(const ArchiveInfo& info, const ArchiveTraits& traits) {
    ArchiveInfo shown = info;
    if (traits.tarballCompression != 0 && traits.tarballPackedSize != 0) {
        shown.totalPackedSize = traits.tarballPackedSize;
    }
    return shown;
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
