#pragma once

#include <string>

namespace arcbridge::formats {

// The extension by which detection names a format: platform::detectionExtension (the text after
// the last "." anywhere in the path, the whole path when it has no dot), lower-cased as in the
// C locale.
std::wstring pathExtension(const std::wstring& path);

}  // namespace arcbridge::formats
