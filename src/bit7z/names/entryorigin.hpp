// Where an archive's entries were made, as far as the archive tells, and what follows for their
// names: whether a name is stored as bytes of some code page or in a Unicode form, and whether a
// "\" in it separates folders (made on DOS or Windows) or is a character of the name (made on
// Unix, as tar and the engine's own tool keep it). Decoding and path splitting both ask here.
#pragma once

#include "bit7z/engine/interfaces.hpp"
#include "bit7z/names/backslash.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace bit7z::names {

// A path in the reported form ("\" separators) in the engine's form: "/" separators, "\" for the
// characters that stand for one.
std::wstring toEnginePath(std::wstring reportedPath);

class EntryOrigins {
public:
    EntryOrigins(engine::IInArchive& archive, std::uint8_t formatId);

    // The formats of systems with code pages (zip, lha, arj, cab, rar before version 5): their
    // names without a Unicode form are decoded with the encoding detected, unless made on Unix.
    bool legacyFormat() const noexcept { return legacy_; }
    // Handlers that turn every stored "\" into "/", the second byte of a Shift_JIS, GBK or Big5
    // character included, and that read names in the process's locale, byte by byte where it
    // refuses them (lha, arj, cab, rar before 5).
    bool separatorsTurned() const noexcept { return turned_; }
    // The handlers that read names in the process's locale (those above, ar and cpio).
    bool localeMapped() const noexcept { return localeMapped_; }
    // Formats that store names as bytes of some code page (those above, tar, cpio, ar); the
    // others store Unicode, a name holding bytes only where the engine escaped them.
    bool bytesFormat() const noexcept { return bytes_; }

    // Whether the entry's name (or, with linkProperty, its link target) is stored as bytes: not
    // flagged UTF-8 or taken from zip's Unicode Path field, not a pax path.
    bool storedAsBytes(std::uint32_t index, bool linkProperty) const;
    // A zip entry that records a Unix host: its bytes are kept, as tar's are.
    bool madeOnUnix(std::uint32_t index) const;
    // A zip entry of a FAT, NTFS or VFAT host, an entry of cab, lha, arj or old rar (their
    // handlers keep no "\"), or one whose host the engine names as DOS or Windows.
    bool madeOnWindows(std::uint32_t index) const;

private:
    std::wstring hostOf(std::uint32_t index) const;

    engine::IInArchive& archive_;
    const bool zip_;
    const bool tar_;
    const bool legacy_;
    const bool turned_;
    const bool localeMapped_;
    const bool bytes_;
};

}  // namespace bit7z::names
