// The bytes of an entry name that the engine decoded as UTF-8, and their decoding in a legacy
// character set: the conversion by iconv, the detection by uchardet and ICU's detector.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bit7z::names {

// The bytes the archive stores for a name as the engine reports it. Most handlers read names as
// UTF-8: the engine's escapes give their bytes back, and a surrogate pair (the engine's form of a
// character past U+FFFF) its character. The handlers of lha, arj, cab, old rar, cpio and ar
// (localeMapped) ask the C library in the process's locale and, when it refuses the bytes, give
// each byte as the character of that number: such a name, all below U+0100, is its bytes unless
// those bytes are valid in the locale (the C library would then have decoded them).
//   storedBytes(L"bad\xEFFFname", false) => "bad\377name"
//   storedBytes(L"caf\u00E9", true)      => "caf\351" (in the C or a UTF-8 locale)
std::string storedBytes(std::wstring_view engineName, bool localeMapped);
bool isUtf8(std::string_view bytes) noexcept;
// Whether iconv knows the encoding, by any of its names ("GBK", "cp866", "SHIFT_JIS").
bool isKnownEncoding(const std::string& encoding);
// The bytes decoded in the encoding, which must be known; bytes that it cannot decode become
// U+FFFD, one for each byte skipped. Never empty for bytes that are not empty.
std::wstring decodeBytes(std::string_view bytes, const std::string& encoding);
// The encoding of names that come from systems with legacy code pages, judged over all of them
// together: of the candidates that decode every name (uchardet's and ICU's answers, fallback, then
// the other code pages of such systems), the one whose decoding holds the fewest characters
// unlike a name, the earlier on a tie; fallback when none decodes them all.
std::string detectEncoding(const std::vector<std::string>& names, const std::string& fallback);

}  // namespace bit7z::names
