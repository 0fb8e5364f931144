// The status line's summary of the open archive.
#pragma once

#include "catalogue/CFileManger.h"

#include <QString>

namespace gui {

QString archiveSummary(const QString& archive, const ArchiveInfo& info);

} // namespace gui
