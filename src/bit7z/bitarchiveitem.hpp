// One item of an opened archive. Properties are read from the engine when asked for.
#pragma once

#include "bit7z/bitdefines.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace bit7z {

class BitInputArchive;

class BitArchiveItem {
public:
    BitArchiveItem(const BitInputArchive& archive, std::uint32_t index) noexcept : archive_(&archive), index_(index) {}

    std::uint32_t index() const noexcept { return index_; }
    bool isDir() const;
    // The engine's name property, or the last component of the path when there is none.
    std::wstring name() const;
    // The engine's extension property, or the extension of the name.
    std::wstring extension() const;
    // The path property with "\" as separator, or the name when there is none.
    std::wstring path() const;
    // What path(), name(), extension() and isDir() give, each property read once: for a
    // caller that needs them all, since the path is the costly one.
    struct Naming {
        std::wstring path;
        std::wstring name;
        std::wstring extension;
        bool isDir = false;
    };
    Naming naming() const;
    // Every property a listing reads, each read from the engine once.
    struct Listing {
        Naming naming;
        std::uint64_t size = 0;
        std::uint64_t packSize = 0;
        bool isEncrypted = false;
        std::uint32_t crc = 0;
        time_type lastWriteTime;
        // Whether the archive stores lastWriteTime; without it lastWriteTime is the time now.
        bool lastWriteTimeStored = false;
        time_type creationTime;
    };
    Listing listing() const;
    std::uint64_t size() const;
    std::uint64_t packSize() const;
    bool isEncrypted() const;
    bool isSymLink() const;
    // The target of a symbolic link as the archive stores it aside from the data (tar, cpio,
    // iso, ...); empty when it stores none, and for links that hold it as data (7z, zip).
    std::wstring symLinkTarget() const;
    // The path of the entry that a hard link names; empty for every other item.
    std::wstring hardLinkTarget() const;
    // 0 when the archive stores none.
    std::uint32_t crc() const;
    // The current time when the archive stores none.
    time_type lastWriteTime() const;
    time_type creationTime() const;
    time_type lastAccessTime() const;
    std::uint32_t attributes() const;
    // The POSIX mode word and the owner as the archive stores them; each absent where it
    // stores none (a zip or 7z made on Windows has no mode; only tar, cpio and the like
    // store owners). Asked only of handlers that list the property.
    struct Ownership {
        std::optional<std::uint32_t> mode;  // type and permission bits, as st_mode holds them
        std::optional<std::uint32_t> uid;
        std::optional<std::uint32_t> gid;
        std::wstring user;  // empty when not stored
        std::wstring group;
    };
    Ownership ownership() const;
    // The methods the item's data is stored with as the engine names them ("LZMA2:24",
    // "Deflate", "Store", "AES-256 LZMA2:24 BCJ"); empty when the handler lists none.
    std::wstring method() const;
    // The block of data compressed together that the item's data is in (7z, cab), whose items
    // share one method; empty where the handler lists none and for items without data.
    std::optional<std::uint32_t> block() const;

private:
    const BitInputArchive* archive_;
    std::uint32_t index_;
};

}  // namespace bit7z
