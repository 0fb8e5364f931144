// A "\" that is a character of a name, not a separator (names made on Unix), as the paths the
// wrapper reports carry it (kBackslashInName): there "\" is the separator.
#pragma once

#include "bit7z/bitdefines.hpp"

#include <algorithm>
#include <string>

namespace bit7z::names {

// The reported form of a name's characters back to "\".
inline std::wstring withBackslashes(std::wstring name) {
    std::replace(name.begin(), name.end(), kBackslashInName, L'\\');
    return name;
}

}  // namespace bit7z::names
