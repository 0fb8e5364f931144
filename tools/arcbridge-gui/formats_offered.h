// The formats the window offers: those it writes (by the name's extension, tarballs made of a
// tar compressed as a whole) and those it opens, for the file dialogs and the desktop file.
#pragma once

#include <arcbridge/interface/BitOutFormat.h>

#include <QString>
#include <QStringList>

#include <span>

namespace gui {

struct OutputChoice {
    const char* label;
    BitOutFormat format;  // a tarball's compression
    const char* extension;  // with its dot
    bool tarball;  // a tar of the inputs, compressed by format
    bool holdsOneFile;  // the format compresses one file (a folder needs a tarball)
};

std::span<const OutputChoice> outputChoices();
// The choice whose extension the name ends with (the longest: .tar.gz before .gz); null for
// none.
const OutputChoice* choiceForName(const QString& name);
// The archive's name without its extensions ("set" for set.tar.gz and set.7z.001), for the
// folder an extraction makes.
QString archiveStem(const QString& archive);
// The Open dialog's filters: the archives the engine reads, then all files.
QString archiveFileFilter();

}  // namespace gui
