// A tarball (.tar.gz, .tgz, .tar.bz2, .tbz2, .tar.xz, .txz) written in one pass: the tar of the
// inputs goes through a bounded pipe (streams/bytepipe.hpp) into the engine's one-stream
// compressor, so neither the tar nor its compression waits for the other to finish and the
// tar is never on disk or whole in memory.
#pragma once

#include "bit7z/bitfilecompressor.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

// Whether the archive's name says a tar compressed by the format, case aside: ".tar" and the
// format's written extension, or a short name the format table gives it (GZip: ".tar.gz",
// ".tgz", ".tpz"; BZip2: ".tar.bz2", ".tbz2", ".tbz"; Xz: ".tar.xz", ".txz").
bool namesTarball(const std::wstring& archive, const BitInOutFormat& format);

// Writes the paths (files, and folders with all they hold) into archive as a tar compressed by
// outer's format. tar, a Tar compressor, walks the inputs on the calling thread and makes the
// caller's callbacks; outer gives the level and makes none, its handler running on a worker
// thread. The archive appears only once both succeeded, written beside its name and renamed
// over it; an archive already there is refused as for a format of one entry. Throws
// BitException as BitFileCompressor::compress does.
void compressTarball(const BitFileCompressor& tar, const BitFileCompressor& outer,
                     const std::vector<std::wstring>& paths, const std::wstring& archive);

}  // namespace bit7z::compress
