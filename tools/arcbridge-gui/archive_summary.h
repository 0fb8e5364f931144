// The status line's summary of the open archive and its comment.
#pragma once

#include "catalogue/CFileManger.h"

#include <QString>

namespace gui {

// nameEncoding is the one the catalogue decoded the stored names with.
QString archiveSummary(const QString& archive, const ArchiveInfo& info, const QString& nameEncoding);
// The archive's comment as the status line shows it: its first line, shortened, marked when
// there is more; empty for none.
QString commentLine(const QString& comment);
// The whole comment as a tooltip, which Qt would read as markup when it looks like some.
QString commentToolTip(const QString& comment);

}  // namespace gui
