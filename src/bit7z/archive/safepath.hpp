// Where an entry may go under an output folder. Entry paths come from the archive, so they are
// outside input: whatever they say, the result stays inside the folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bit7z::archive {

// The UTF-8 components of the entry's place under the output folder: "/" and "\" separate,
// leading separators and "X:" prefixes are dropped, a component ends at a zero code unit,
// "." and ".." components are dropped.
// Empty when nothing is left: such an entry is not written.
std::vector<std::string> safeComponents(std::wstring_view entryPath);

// The name for the one item of a single-stream archive that records none, as the engine's own
// tool names it: the archive's file name without its last extension, or with the content that
// the handlers declare for that extension; "~" added to a name without an extension.
//   notes.txt.bz2 => notes.txt   x.tgz => x.tar   x.TZST => x.tar   x.tlz => x
//   notes         => notes~      .bz2  => .bz2~   ..bz2  => .
std::wstring unnamedItemName(std::wstring_view archivePath);

}  // namespace bit7z::archive
