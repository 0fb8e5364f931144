// File-name patterns with "*" (any run of characters) and "?" (one character).
#pragma once

#include <string_view>

namespace bit7z::compress {

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept;

}  // namespace bit7z::compress
