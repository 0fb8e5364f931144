// Wide strings are UTF-32 here; everything that reaches the file system is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// Whether toUtf8 keeps the code point: every Unicode scalar value but U+0000, which would end
// the C string that a file-system call is given and so name another file.
bool keptByUtf8(wchar_t c) noexcept;
// Bytes that are not UTF-8 are carried in the engine's own escape range: byte B (0x80 to 0xFF)
// becomes U+EF00 + B, so a file-system name that is not UTF-8 goes from the disk to the engine
// and back unchanged, as the engine's own tool keeps it.
//   isEscapedByte(L'\xEFFF') => true (the byte 0xFF)      isEscapedByte(L'\xEF7F') => false
bool isEscapedByte(wchar_t c) noexcept;
// Escaped bytes become the byte they carry; other code points that are not kept (U+0000,
// surrogates, values past U+10FFFF) become U+FFFD, so a converted path never stops short of
// where the wide one ends.
//   toUtf8(L"bad\xEFFFname") => "bad\377name"
std::string toUtf8(std::wstring_view text);
// Every byte of an invalid or truncated sequence becomes its escape, and so does every byte of a
// valid sequence that encodes the escape range itself, so toUtf8 gives the input back exactly.
//   fromUtf8("bad\377name")    => L"bad\xEFFFname"
//   fromUtf8("\xE4\xB8")        => L"\xEFE4\xEFB8"
//   fromUtf8("\xEE\xBF\xBF")    => L"\xEFEE\xEFBF\xEFBF"  (U+EFFF written out as UTF-8)
std::wstring fromUtf8(std::string_view text);

}  // namespace arcbridge::platform
