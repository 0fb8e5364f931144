// Text that crosses the engine boundary. wchar_t holds 32 bits here, but the engine's writers
// (7z, wim) store each wchar_t as one UTF-16 unit, and its readers give a character past U+FFFF
// as a surrogate pair, so every name, link target, comment and password goes through these two
// functions on its way in or out.
#pragma once

#include <string>
#include <string_view>

namespace bit7z::engine {

// Appends the text as UTF-16 units: a character past U+FFFF becomes its surrogate pair; units
// below U+10000 (surrogates a host gives as pairs included) pass unchanged.
//   appendUtf16(out, L"g\U0001F600") appends L"g\xD83D\xDE00"
void appendUtf16(std::wstring& out, std::wstring_view text);
std::wstring toUtf16(std::wstring_view text);

// The text of UTF-16 units as Unicode scalar values: each surrogate pair becomes its character,
// and a surrogate outside a pair or a value past U+10FFFF U+FFFD; other values pass unchanged.
//   fromUtf16(L"g\xD83D\xDE00") => L"g\U0001F600"     fromUtf16(L"\xDE00x") => L"\xFFFDx"
std::wstring fromUtf16(std::wstring_view units);
// Whether every value of the text is a Unicode scalar value, so that fromUtf16 keeps it as it is.
bool holdsOnlyScalars(std::wstring_view text) noexcept;
// Whether the text holds a surrogate, so that fromUtf16 would change it.
bool hasSurrogate(std::wstring_view text) noexcept;

}  // namespace bit7z::engine
