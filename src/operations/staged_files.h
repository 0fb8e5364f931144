// What the staged flows share about the files they stage.
#pragma once

#include <string>

namespace arcbridge::operations {

// True when the extraction wrote a regular file at path (not a link).
bool isWrittenFile(const std::wstring& path);

// A random name of 16 characters for a private staging folder.
std::wstring randomFolderName();

}  // namespace arcbridge::operations
