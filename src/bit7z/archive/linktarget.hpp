// Whether a symbolic link that an archive stores may be created under an output folder.
#pragma once

#include <cstddef>
#include <string_view>

namespace bit7z::archive {

// True when target, created as the link of an entry whose folder lies depth folders below the
// output folder, can only lead to a place inside it: not empty, not absolute ("/x", "\x",
// "\\server\x"), no drive letter ("C:x"), no zero byte, at most PATH_MAX bytes; split on "/"
// and "\" and with "." components ignored, zero or more ".." first, then only other names,
// and no more leading ".." than depth.
//   "d/f.txt" at depth 0            => safe
//   "../f.txt" at depth 1           => safe
//   "../f.txt" at depth 0           => unsafe (climbs out)
//   "./../x" at depth 1             => safe ("." is ignored)
//   "sub/../../x" at any depth      => unsafe (".." after a name)
//   "/etc/passwd", "C:x", "\\s\x"   => unsafe
// "\" counts as a separator whatever the archive's origin: a target that a Windows reading
// would let climb out is refused on Linux too.
bool isSafeLinkTarget(std::string_view target, std::size_t depth);

}  // namespace bit7z::archive
