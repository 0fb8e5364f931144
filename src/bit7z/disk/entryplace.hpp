// Where an entry goes under the output folder: its safe components (safeComponents) after the
// leading components that the host asked to drop, as tar's --strip-components drops them.
// Every flow that writes an entry, or resolves a hard link by the place it names, asks here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bit7z::disk {

// The path without its first count components, counted as GNU tar counts them: leading
// separators are skipped, then every run of separators ends one component, "." and ".."
// included; empty when the path has count components or fewer.
//   a/b/c, 1 => b/c      ./a/b, 1 => a/b      /a/b, 1 => b      a//b/, 1 => b/
//   a/b, 2   => ""       a/, 1    => ""       a/../../x, 1 => ../../x (safeComponents drops "..")
std::wstring_view strippedPath(std::wstring_view path, std::uint32_t count);

// The place of an entry stored at path: safeComponents(strippedPath(path, strip)). Empty when
// nothing is left: such an entry is not written.
std::vector<std::string> entryPlace(std::wstring_view path, std::uint32_t strip);

}  // namespace bit7z::disk
