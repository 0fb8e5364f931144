// Checks of the wide strings a host hands in, made before any of them reaches the file system
// or the engine. Each gives the reason a string is refused, or an empty text when it is fine.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// A path is refused when it holds a code point that toUtf8 would not keep: U+0000 would cut it
// short ("docs\0tail" would name "docs"), a surrogate or a value past U+10FFFF would become
// U+FFFD. what names the string in the reason, for example "output folder":
//   pathFault(L"a/b", "archive path")       => ""
//   pathFault(L"a\0b", "archive path")      => "Invalid archive path: it holds U+0000, which would cut it short"
//   pathFault(L"a\xD800", "output folder")  => "Invalid output folder: it holds U+D800, which is not a character"
std::string pathFault(std::wstring_view path, std::string_view what);

// A password is refused when it holds U+0000 (the engine would stop reading it there) or a value
// past U+10FFFF (the engine would fold it onto another character). Surrogates pass: hosts that
// hold UTF-16 text give code points past U+FFFF as pairs. The reason never quotes the password.
std::string passwordFault(std::wstring_view password);

}  // namespace arcbridge::platform
