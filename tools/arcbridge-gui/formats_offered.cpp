#include "formats_offered.h"

#include <arcbridge/bit7z/bitformattable.hpp>

#include <QCoreApplication>
#include <QFileInfo>

#include <string>
#include <vector>

namespace gui {

namespace {

const bit7z::BitFormatRow& rowOf(BitOutFormat format) {
    return *bit7z::BitFormatTable::findOut(static_cast<std::int32_t>(format));
}

// The extension of an archive written in the format, with its dot (ASCII).
const char* writtenExtension(BitOutFormat format) {
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> found;
        for (std::int32_t out = 0; const bit7z::BitFormatRow* row = bit7z::BitFormatTable::findOut(out); ++out) {
            const std::wstring_view written(row->writable() ? row->written : L"");
            found.emplace_back(written.begin(), written.end());
        }
        return found;
    }();
    return extensions[static_cast<std::size_t>(format)].c_str();
}

OutputChoice plain(const char* label, BitOutFormat format) {
    return {label, format, writtenExtension(format), false, !rowOf(format).has(bit7z::BitFormatTable::SeveralItems)};
}

OutputChoice tarball(const char* label, BitOutFormat compression, const char* extension) {
    return {label, compression, extension, true, false};
}

// The formats the engine writes, and tars compressed as a whole.
const std::vector<OutputChoice>& choices() {
    static const std::vector<OutputChoice> list = {
        plain("7z", BitOutFormat::SevenZip),
        plain("Zip", BitOutFormat::Zip),
        plain("Tar", BitOutFormat::Tar),
        tarball("Tar + GZip", BitOutFormat::GZip, ".tar.gz"),
        tarball("Tar + BZip2", BitOutFormat::BZip2, ".tar.bz2"),
        tarball("Tar + Xz", BitOutFormat::Xz, ".tar.xz"),
        plain("Wim", BitOutFormat::Wim),
        plain("GZip", BitOutFormat::GZip),
        plain("BZip2", BitOutFormat::BZip2),
        plain("Xz", BitOutFormat::Xz),
    };
    return list;
}

void addWords(QStringList& patterns, const char* list) {
    for (const QString& word : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        patterns.push_back(QStringLiteral("*.") + word);
    }
}

}  // namespace

std::span<const OutputChoice> outputChoices() { return choices(); }

const OutputChoice* choiceForName(const QString& name) {
    const OutputChoice* best = nullptr;
    for (const OutputChoice& choice : choices()) {
        const QString extension = QString::fromLatin1(choice.extension);
        if (name.endsWith(extension, Qt::CaseInsensitive) && name.size() > extension.size() &&
            (best == nullptr || extension.size() > qsizetype(qstrlen(best->extension)))) {
            best = &choice;
        }
    }
    return best;
}

QString archiveStem(const QString& archive) {
    QString name = QFileInfo(archive).fileName();
    if (name.endsWith(QStringLiteral(".001"))) {
        name.chop(4);
    }
    if (const OutputChoice* known = choiceForName(name)) {
        name.chop(qsizetype(qstrlen(known->extension)));
    } else if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) {
        name.truncate(dot);
    }
    return name;
}

QString archiveFileFilter() {
    // Every name the library opens by, and those people give the formats it tells by content.
    QStringList patterns;
    for (const bit7z::BitFormatRow& row : bit7z::BitFormatTable::rows) {
        addWords(patterns, row.extensions);
        addWords(patterns, row.known);
    }
    return QCoreApplication::translate("gui", "Archives (%1)").arg(patterns.join(QLatin1Char(' '))) +
           QStringLiteral(";;") + QCoreApplication::translate("gui", "All files (*)");
}

}  // namespace gui
