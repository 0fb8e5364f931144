#pragma once

#include "../interface/export.h"

#include <cstdint>
#include <string>
#include <vector>

// One catalogue entry: an archive item, an implicit folder, or the parent pseudo-entry.
// The host reads and writes the fields directly.
class ARCBRIDGE_API FileInfo {
public:
    FileInfo();
    ~FileInfo();
    // Copies point at the same parent and children as their source.
    FileInfo(const FileInfo& other);
    FileInfo(FileInfo&& other) noexcept;
    FileInfo& operator=(const FileInfo& other);
    FileInfo& operator=(FileInfo&& other) noexcept;

    std::uint32_t index;
    std::wstring name;
    std::wstring extension;
    std::wstring folderPath;  // "\"-separated, ends in "\"; "\" at the top level
    std::wstring fullPath;    // "\"-separated; a folder's ends in "\"
    bool isDir;
    std::uint64_t size;
    std::uint64_t packedSize;
    std::int64_t creationTime;   // seconds since 1970 UTC; -1 before that
    std::int64_t lastWriteTime;  // seconds since 1970 UTC
    bool isEncrypted;
    std::uint32_t crc;
    FileInfo* parent;                 // not owned
    std::vector<FileInfo*> children;  // not owned
    bool isParentEntry;
};
