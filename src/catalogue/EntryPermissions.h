/// @file
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The POSIX mode and owner of one archive entry, as CFileManger::entryPermissions gives
/// them. Each field is empty where the archive stores none: zip and 7z archives made on Linux
/// store a mode but no owner, tar and cpio store both, archives made on Windows neither.
struct EntryPermissions {
    /// The mode word as st_mode holds it: the type bits where the archive stores them
    /// (0100644 for a file, 040755 for a folder) and the permission bits, set-id and sticky
    /// included (mode & 07777).
    std::optional<std::uint32_t> mode;
    std::optional<std::uint32_t> uid;  ///< the owner's user id
    std::optional<std::uint32_t> gid;  ///< the owner's group id
    std::optional<std::wstring> user;  ///< the owner's user name (tar, some cpio forms)
    std::optional<std::wstring> group;  ///< the owner's group name
};
