// Wide strings are UTF-32 here; everything that reaches the file system is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// Code points that UTF-8 cannot carry (surrogates, values past U+10FFFF) become U+FFFD.
std::string toUtf8(std::wstring_view text);
// Invalid or truncated sequences become U+FFFD, one for each maximal invalid part.
std::wstring fromUtf8(std::string_view text);

}  // namespace arcbridge::platform
