// The two lookups behind CFileManger::StringToEnum and CFileManger::findFormatByExtension,
// which are private to that class.
#pragma once

#include "bit7z/bitformat.hpp"

#include <string>

namespace arcbridge::formats {

// A format name, in any case, to its descriptor; null for a name not in the table.
const bit7z::BitInFormat* formatByName(std::wstring name);
// An extension without its dot, lower-cased by the caller, to its descriptor; null when not
// in the table.
const bit7z::BitInFormat* formatByExtension(const std::wstring& extension);

}  // namespace arcbridge::formats
