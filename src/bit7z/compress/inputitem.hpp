// One file, folder or symbolic link found on disk that becomes a new archive entry.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/compress/walkfolder.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace bit7z::compress {

struct InputItem {
    enum class Kind { File, Folder, Link };

    std::string diskPath;  // as the file system knows it (UTF-8 bytes, kept unchanged), for messages
    // Where the data is read from: the name in its folder, and what the walk found there.
    std::shared_ptr<const WalkFolder> folder;
    std::string name;
    FileId id;
    // Read through the link of that name (the formats that hold one file's data): id is then
    // the link's target.
    bool throughLink = false;
    std::wstring archivePath;  // "/"-separated, the form the engine expects on Linux
    Kind kind = Kind::File;
    std::uint64_t size = 0;  // of the data; for a link, of its target text
    std::uint32_t mode = 0;  // st_mode
    engine::FILETIME modified{};
    engine::FILETIME accessed{};
    // The birth time where the file system records one, else the inode change time.
    engine::FILETIME created{};
    // The nanoseconds of each time past its 100-ns tick, for the formats that keep them (tar).
    std::uint16_t modifiedNs = 0;
    std::uint16_t accessedNs = 0;
    std::uint16_t createdNs = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::uint32_t links = 1;  // hard links to the file
    // For the formats with hard-link entries (tar): the archive path of the entry that holds
    // this file's data, when an earlier entry is the same file; the entry then holds no data.
    std::wstring hardLinkTarget;
    buffer_t linkTarget;
    // A file's data when it was read as the file was found (its size read as 0); otherwise the
    // data is read from the file when the engine asks for it.
    std::optional<buffer_t> content;

    bool isFolder() const noexcept { return kind == Kind::Folder; }
};

}  // namespace bit7z::compress
