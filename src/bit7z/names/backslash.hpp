// A "\" that is a character of a name, not a separator (names made on Unix), as the paths the
// wrapper reports carry it: there "\" is the separator. U+F05C, the form the engine's own tool on
// Windows gives it (as WSL and Cygwin do). Header-only: the command-line host shows paths with it.
#pragma once

#include <algorithm>
#include <string>

namespace bit7z::names {

constexpr wchar_t kBackslashInName = 0xF05C;

// The reported form of a name's characters back to "\".
inline std::wstring withBackslashes(std::wstring name) {
    std::replace(name.begin(), name.end(), kBackslashInName, L'\\');
    return name;
}

}  // namespace bit7z::names
