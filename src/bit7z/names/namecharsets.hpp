// The bytes of an entry name that the engine decoded as UTF-8, and their decoding in a legacy
// character set, by iconv or a carried table.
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
// Whether the encoding is known, by any of its names ("GBK", "cp866", "SHIFT_JIS"): to iconv, or
// as one of the pages carried here.
bool isKnownEncoding(const std::string& encoding);

// Decodes names in one encoding, which must be known; made once for all the names of an archive.
class NameDecoder {
public:
    explicit NameDecoder(const std::string& encoding);
    NameDecoder(const NameDecoder&) = delete;
    NameDecoder& operator=(const NameDecoder&) = delete;
    ~NameDecoder();

    bool known() const noexcept;
    // Bytes that the encoding cannot decode become U+FFFD, one for each byte skipped; with
    // strict set, the first of them ends it with false. Never a character of the escape range
    // of platform/utf8.h, which would stand for a raw byte: a decoding that gives one (GB18030's
    // four-byte sequences reach it) gives U+FFFD.
    bool decode(std::string_view bytes, std::wstring& out, bool strict = false);
    // The same for a path whose separators are "/" and, where separators is "/\\", "\\" too: a
    // separator byte that ends a character begun before it (the second byte of Shift_JIS's "表",
    // 0x95 0x5C) is that character's, decoded as 0x5C; every other one stays the separator it
    // is, whatever the encoding makes of 0x5C (Shift_JIS's "¥").
    std::wstring decodePath(std::string_view bytes, std::string_view separators);
    bool decodePath(std::string_view bytes, std::string_view separators, std::wstring& out, bool strict);

private:
    struct State;
    State* state_;
};

}  // namespace bit7z::names
