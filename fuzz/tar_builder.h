// A tar archive of one entry whose name is given as raw bytes, through a pax header, so that
// any byte sequence (control characters, invalid UTF-8, thousands of bytes) reaches the
// engine as the entry's path.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

std::string tarWithName(std::string_view name, bool folder);

}  // namespace fuzz
