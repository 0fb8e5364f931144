// Wide strings are UTF-32 here; everything that reaches the file system is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// Whether toUtf8 keeps the code point: every Unicode scalar value but U+0000, which would end
// the C string that a file-system call is given and so name another file.
bool keptByUtf8(wchar_t c) noexcept;
// Code points that are not kept (U+0000, surrogates, values past U+10FFFF) become U+FFFD, so a
// converted path never stops short of where the wide one ends.
std::string toUtf8(std::wstring_view text);
// Invalid or truncated sequences become U+FFFD, one for each maximal invalid part.
std::wstring fromUtf8(std::string_view text);

}  // namespace arcbridge::platform
