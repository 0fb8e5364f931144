/// @file
#pragma once

#include "../interface/export.h"

#include <cstdint>
#include <string>
#include <vector>

/// One catalogue entry: an archive item, an implicit folder, or the parent pseudo-entry.
/// The host reads and writes the fields directly. Paths use backslashes as separators.
class ARCBRIDGE_API FileInfo {
public:
    /// An empty entry: numbers 0, flags false, no links.
    FileInfo();
    ~FileInfo();
    /// Copies point at the same parent and children as their source.
    FileInfo(const FileInfo& other);
    FileInfo(FileInfo&& other) noexcept;
    FileInfo& operator=(const FileInfo& other);
    FileInfo& operator=(FileInfo&& other) noexcept;

    std::uint32_t index;  ///< the entry's index in the archive (implicit folders: past them)
    std::wstring name;  ///< the name, without folders
    std::wstring extension;  ///< the name's extension, without the dot
    std::wstring folderPath;  ///< the folder holding it, ending in a backslash; a backslash alone at the top level
    std::wstring fullPath;  ///< the path in the archive; a folder's ends in a backslash
    bool isDir;  ///< a folder
    std::uint64_t size;  ///< bytes; a folder's adds up what it holds when sizes are calculated
    std::uint64_t packedSize;  ///< bytes the entry takes in the archive
    std::int64_t creationTime;  ///< seconds since 1970 UTC; -1 before that
    std::int64_t lastWriteTime;  ///< seconds since 1970 UTC
    bool isEncrypted;  ///< its data needs a password
    std::uint32_t crc;  ///< the stored CRC-32, 0 when the archive stores none
    FileInfo* parent;  ///< the folder holding it (not owned); null at the top
    std::vector<FileInfo*> children;  ///< a folder's entries (not owned)
    bool isParentEntry;  ///< the parent pseudo-entry of CFileManger::GetFileParent
    /// The archive stores the entry's modification time (an implicit folder: the entry's it
    /// takes its time from). False where it stores none, as a gzip stream with a time of 0:
    /// lastWriteTime then holds the time the listing was read, which a host shows as no time.
    bool hasLastWriteTime;
};
