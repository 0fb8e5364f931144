// The status line's summary of the open archive and its comment.
#pragma once

#include <arcbridge/catalogue/CFileManger.h>

#include <QString>

namespace gui {

// What the tree shows of a catalogue, counted as the user sees it: the folders the catalogue
// made up for the entries' paths too, symbolic links apart from files.
struct EntryCounts {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t links = 0;
    bool encrypted = false;  // some entry's data (or the listing) needs a password
};
EntryCounts countEntries(CFileManger& catalogue);

// nameEncoding is the one the catalogue decoded the stored names with.
QString archiveSummary(const QString& archive, const ArchiveInfo& info, const EntryCounts& counts,
                       const QString& nameEncoding);
// The name people know the archive's format by, from the library's format table (detected as
// the catalogue is: a first volume by the archive its set holds; a tarball read as its tar is
// the tar inside its compression, "Tar (GZip)"); empty when none is known.
QString archiveFormatName(const QString& archive, const ArchiveTraits& traits);
// The summary as people read it: a tarball read as its tar is packed into the compressed
// file, not into the tar's own blocks.
ArchiveInfo shownArchiveInfo(const ArchiveInfo& info, const ArchiveTraits& traits);
// The archive's comment as the status line shows it: its first line, shortened, marked when
// there is more; empty for none.
QString commentLine(const QString& comment);
// The whole comment as a tooltip, which Qt would read as markup when it looks like some.
QString commentToolTip(const QString& comment);

}  // namespace gui
