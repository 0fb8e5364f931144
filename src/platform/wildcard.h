// The one pattern rule of every selection (extract --only and --exclude, delete --only, find,
// the library's pattern members, the compressor's file filter): "*" any run of characters, "/"
// and "\" included, "?" one character; every other character, "[" and "]" among them, stands
// for itself.
//   matchesWildcard(L"*.txt", L"docs\\a.txt") => true    matchesWildcard(L"a[1]", L"a1") => false
#pragma once

#include <string_view>

namespace arcbridge::platform {

// Whether the whole name matches the pattern; case counts.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept;

}  // namespace arcbridge::platform
