// Paths handed in by a host are checked where they enter the library, before anything is read,
// created or removed.
#pragma once

#include <string_view>

// Throws bit7z::BitException (invalid argument) when the path cannot name a file: it holds
// U+0000, which would cut it short (".../docs\0tail" would name ".../docs"), or a code point that
// is not a character. role names the path in the text, e.g. "archive path".
void requireUsablePath(std::wstring_view path, std::string_view role);
