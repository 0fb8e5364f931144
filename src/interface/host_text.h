/// @file
/// The library's rules for text that hosts need to follow as the library does: its one
/// wildcard rule, the Rename numbering, its UTF-8 conversions (which keep bytes that are not UTF-8 reversibly, as the
/// names of entries carry them), the character properties a terminal's output needs (through
/// the library's ICU, loaded on demand), and the wiping of a password's characters.
#pragma once

#include "export.h"

#include <string>
#include <string_view>

namespace arcbridge {

/// Whether the whole name matches the pattern, as every selection of the library matches: "*"
/// any run of characters ("/" and "\" included), "?" one character, every other character ("["
/// and "]" among them) itself; case counts.
///   (L"*.txt", L"docs\\a.txt") => true     (L"a[1]", L"a1") => false
ARCBRIDGE_API bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept;
/// Whether the character stands for a byte that was not UTF-8 (the range the engine escapes
/// such bytes into).
ARCBRIDGE_API bool isEscapedByte(wchar_t c) noexcept;
/// UTF-8 of the text; escaped bytes become the bytes they stand for.
ARCBRIDGE_API std::string toUtf8(std::wstring_view text);
/// The text of UTF-8 bytes; bytes that are not UTF-8 are escaped, so toUtf8 gives them back.
ARCBRIDGE_API std::wstring fromUtf8(std::string_view text);
/// The name numbered as the Rename answer numbers entries: " (N)" before its extension (what
/// follows its last "." unless that is its first character).
///   (L"a.txt", 2) => L"a (2).txt"     (L"photos", 1) => L"photos (1)"     (L".bashrc", 1) => L".bashrc (1)"
ARCBRIDGE_API std::wstring numberedName(std::wstring_view name, unsigned number);
/// Whether the character shows nothing on a terminal, or moves or hides other text there:
/// controls, format characters, default-ignorable code points, bidirectional controls, line
/// and paragraph separators, and code points past Unicode. The library's ICU is loaded the first
/// time a character past ASCII asks; throws std::system_error when it cannot be.
ARCBRIDGE_API bool hiddenOnTerminal(char32_t c);
/// The character's default case folding (ASCII by itself, the rest through ICU, loaded as for
/// hiddenOnTerminal); a code point past Unicode is given back.
ARCBRIDGE_API char32_t foldedCase(char32_t c);
/// Overwrites every character the string's buffer can hold, then empties it.
ARCBRIDGE_API void wipeSecret(std::wstring& text) noexcept;

}  // namespace arcbridge
