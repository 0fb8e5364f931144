// Turns the inputs of a compression into new archive entries. Links are never followed: a
// symbolic link becomes a link entry, as the engine's own tool stores it on Linux, so a link
// cycle cannot make the walk loop. Sockets, pipes and devices are skipped (reading a pipe
// would block forever). Throws BitException when an input cannot be read.
#pragma once

#include "bit7z/compress/inputitem.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

// A file becomes one entry named by its file name; a folder an entry named by its own name
// with everything under it.
std::vector<InputItem> collectPaths(const std::vector<std::wstring>& paths);
// Only what is not a folder, each named by its file name; folders are skipped.
std::vector<InputItem> collectFiles(const std::vector<std::wstring>& files);
// Every non-folder under the folder whose file name matches the filter, named by its path
// relative to the folder; no folder entries.
std::vector<InputItem> collectMatching(const std::wstring& folder, const std::wstring& filter);

}  // namespace bit7z::compress
