#include "formats_offered.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace gui {

namespace {

// The engine writes these; zstd it only reads.
constexpr OutputChoice choices[] = {
    {"7z", BitOutFormat::SevenZip, ".7z", false, false},
    {"Zip", BitOutFormat::Zip, ".zip", false, false},
    {"Tar", BitOutFormat::Tar, ".tar", false, false},
    {"Tar + GZip", BitOutFormat::GZip, ".tar.gz", true, false},
    {"Tar + BZip2", BitOutFormat::BZip2, ".tar.bz2", true, false},
    {"Tar + Xz", BitOutFormat::Xz, ".tar.xz", true, false},
    {"Wim", BitOutFormat::Wim, ".wim", false, false},
    {"GZip", BitOutFormat::GZip, ".gz", false, true},
    {"BZip2", BitOutFormat::BZip2, ".bz2", false, true},
    {"Xz", BitOutFormat::Xz, ".xz", false, true},
};

// What the engine reads, by the names file managers give them.
constexpr const char* readPatterns[] = {
    "*.7z",  "*.zip",     "*.rar",  "*.tar",  "*.tar.gz", "*.tgz",   "*.tar.bz2", "*.tbz2",     "*.tar.xz",
    "*.txz", "*.tar.zst", "*.tzst", "*.gz",   "*.bz2",    "*.xz",    "*.zst",     "*.lzma",     "*.z",
    "*.001", "*.cab",     "*.arj",  "*.lzh",  "*.lha",    "*.cpio",  "*.rpm",     "*.deb",      "*.ar",
    "*.iso", "*.udf",     "*.wim",  "*.dmg",  "*.xar",    "*.jar",   "*.apk",     "*.squashfs", "*.cramfs",
    "*.chm", "*.msi",     "*.vhd",  "*.vhdx", "*.vmdk",   "*.qcow2",
};

}  // namespace

std::span<const OutputChoice> outputChoices() { return choices; }

const OutputChoice* choiceForName(const QString& name) {
    const OutputChoice* best = nullptr;
    for (const OutputChoice& choice : choices) {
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
    QStringList patterns;
    for (const char* pattern : readPatterns) {
        patterns.push_back(QString::fromLatin1(pattern));
    }
    return QCoreApplication::translate("gui", "Archives (%1)").arg(patterns.join(QLatin1Char(' '))) +
           QStringLiteral(";;") + QCoreApplication::translate("gui", "All files (*)");
}

}  // namespace gui
