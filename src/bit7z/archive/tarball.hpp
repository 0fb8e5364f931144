// A tar held in a one-stream archive (a tarball: .tar.gz, .tgz, .tar.xz, .tar.zst, .tar.bz2,
// .tar.lzma, or any gzip, bzip2, xz, zstd, lzma or Z stream whose content is a tar) opened as
// the tar's entries: the engine's tar handler reads the content decoded as it goes
// (streams/decodedstream.hpp), with no copy of the tar on disk or in memory.
//
// The tar handler needs every entry listed before anything is extracted (the listing and the
// extraction flows ask for the count and each entry's properties first), so it opens the
// content as a stream it may seek in rather than through IArchiveOpenSeq, which lists nothing
// until it extracts. A tar has no index: the listing decodes the archive once, to its end, and
// an extraction or test decodes it once more, going forward through the entries in index
// order. Runs in a row on one opened archive share that pass while each starts at or after
// where the previous one stopped (one entry after another, as an interactive extraction takes
// them); a run that starts before it decodes from the start again.
//
// Progress is reported in the archive's bytes, as for the one-stream formats themselves. The
// outer stream's own check (gzip's CRC, xz's check), which the listing learned, is joined to
// the result of every run's last entry.
// The result answers no IOutArchive: an edit would have to rewrite the tar and its compression.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>

namespace bit7z::archive {

inline constexpr std::uint8_t kTarFormatId = 0xEE;

// True for the formats whose archives hold one stream: gzip, bzip2, xz, zstd, lzma, lzma86, Z.
bool holdsOneStream(std::uint8_t formatId) noexcept;

// The tar that outer (an opened archive of a one-stream format) holds, opened as an archive of
// its own whose release closes outer's reading too; null when the content is no tar, and outer
// is then as it was. packedSize: the archive's size, which progress counts toward.
engine::ComPtr<engine::IInArchive>
openTarball(const Bit7zLibrary& library, const engine::ComPtr<engine::IInArchive>& outer, std::uint64_t packedSize);

}  // namespace bit7z::archive
