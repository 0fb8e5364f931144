/// @file
/// The format table: what the library knows of each format, one row per format, read by the
/// library itself and by its hosts. The rows come from formats.def.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bit7z {

/// The 7-Zip id of each format, for constant expressions: BitFormatId::Zip is 0x01, the value()
/// of BitFormat::Zip.
namespace BitFormatId {
#define ARCBRIDGE_FORMAT(ident, kind, id, display, names, extensions, known, tarballs, written, out, method,           \
                         capabilities)                                                                                 \
    inline constexpr std::uint8_t ident = id;
#include "formats.def"
}  // namespace BitFormatId

/// One format.
struct BitFormatRow {
    std::uint8_t id;  ///< the 7-Zip format id, as BitInFormat::value() gives it
    const char* display;  ///< the name shown to people: "Zip", "COFF object"
    const char* names;  ///< the names signature detection gives it, blank-separated ("zip crx")
    const char* extensions;  ///< the extensions that name it, blank-separated, no dot ("7z")
    const char* known;  ///< more extensions people give it that detection does not go by ("rar")
    const char* tarballs;  ///< its extensions that the engine declares to hold a tar ("tgz tpz apk")
    const wchar_t* written;  ///< the extension of an archive written in it (".7z"); null when read only
    std::int32_t out;  ///< its BitOutFormat value; -1 when it has none
    std::uint32_t capabilities;  ///< BitFormatTable::Capability flags

    /// Whether the format has every capability given.
    constexpr bool has(std::uint32_t capability) const noexcept { return (capabilities & capability) == capability; }
    /// Whether the engine writes archives of it.
    constexpr bool writable() const noexcept { return written != nullptr; }
    /// Whether the engine's handler declares a file of this extension (lower case, no dot) to
    /// hold a tar, which is then the name of its one item: "tgz" for GZip.
    constexpr bool declaresTar(std::string_view extension) const noexcept { return lists(tarballs, extension); }
    /// Whether the extension is a short name of a tarball in this format: declared to hold a
    /// tar and naming the format too. "tgz" and "tpz" for GZip, not "apk" (which names a zip).
    constexpr bool namesTarball(std::string_view extension) const noexcept {
        return lists(tarballs, extension) && lists(extensions, extension);
    }
    /// Whether the blank-separated list holds the word.
    static constexpr bool lists(const char* list, std::string_view word) noexcept {
        std::string_view rest(list);
        while (!word.empty() && !rest.empty()) {
            const std::size_t blank = rest.find(' ');
            if (rest.substr(0, blank) == word) {
                return true;
            }
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
        return false;
    }
    /// A name for scripts: the display name in lower case, words joined by "-" ("zip", "7zip",
    /// "intel-hex").
    std::string machineId() const {
        std::string text;
        for (const char* c = display; *c != '\0'; ++c) {
            text += *c == ' ' ? '-' : (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        }
        return text;
    }
};

/// Every format, in the order of their ids.
struct BitFormatTable {
    enum Capability : std::uint32_t {
        SeveralItems = 1U << 0,  ///< holds entries, not the one stream of a compressor (BZip2, Xz, GZip)
        Password = 1U << 1,  ///< written with a password
        HeaderEncryption = 1U << 2,  ///< written with its listing encrypted too
        Solid = 1U << 3,  ///< written in solid blocks
        LegacyNames = 1U << 4,  ///< stores names in the legacy code page of the system that wrote it
        BackslashNames = 1U << 5,  ///< made on Windows, its names separated by "\"
        LocaleNames = 1U << 6,  ///< stores names as bytes of the writer's locale
        ByExtensionOnly = 1U << 7,  ///< its extension names it whatever the content starts with
        StagedFlow = 1U << 8,  ///< extracted through the staging folder (BZip2, DMG)
        Updatable = 1U << 9,  ///< the library edits and updates its archives
        NamelessStream = 1U << 10,  ///< its one stream stores no name for it (BZip2, Xz): nothing to rename
    };

    static constexpr BitFormatRow rows[] = {
#define ARCBRIDGE_FORMAT(ident, kind, id, display, names, extensions, known, tarballs, written, out, method,           \
                         capabilities)                                                                                 \
    {id, display, names, extensions, known, tarballs, written, out, capabilities},
#include "formats.def"
    };
    static constexpr std::size_t size = sizeof rows / sizeof rows[0];

    /// The row of the format with this 7-Zip id; null when there is none.
    static constexpr const BitFormatRow* find(std::uint8_t id) noexcept {
        for (const BitFormatRow& row : rows) {
            if (row.id == id) {
                return &row;
            }
        }
        return nullptr;
    }
    /// The row of the format with this BitOutFormat value; null when there is none.
    static constexpr const BitFormatRow* findOut(std::int32_t out) noexcept {
        for (const BitFormatRow& row : rows) {
            if (out >= 0 && row.out == out) {
                return &row;
            }
        }
        return nullptr;
    }
    /// Whether the format with this id has every capability given; false for an unknown id.
    static constexpr bool has(std::uint8_t id, std::uint32_t capability) noexcept {
        const BitFormatRow* row = find(id);
        return row != nullptr && row->has(capability);
    }
};

}  // namespace bit7z
