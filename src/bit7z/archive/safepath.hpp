// Where an entry may go under an output folder. Entry paths come from the archive, so they are
// outside input: whatever they say, the result stays inside the folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bit7z::archive {

// The UTF-8 components of the entry's place under the output folder: "/" and "\" separate,
// leading separators and "X:" prefixes are dropped, a component ends at a zero code unit,
// "." and ".." components are dropped, a "\" that is a character of a name (kBackslashInName)
// is written as "\".
// Empty when nothing is left: such an entry is not written.
std::vector<std::string> safeComponents(std::wstring_view entryPath);

// The name for the one item of a single-stream archive that records none, as the engine's own
// tool names it: the archive's file name without its last extension, or with the content that
// the handler of formatId declares for that extension; "~" added to a name without one.
//   notes.txt.bz2, BZip2 => notes.txt   x.tgz, GZip => x.tar   x.TZST, Zstd => x.tar
//   x.tgz, BZip2         => x           x.tlz, Lzma => x
//   notes, BZip2         => notes~      .bz2, BZip2 => .bz2~   ..bz2, BZip2 => .
std::wstring unnamedItemName(std::wstring_view archivePath, std::uint8_t formatId);

}  // namespace bit7z::archive
