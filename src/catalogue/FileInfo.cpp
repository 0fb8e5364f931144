#include "catalogue/FileInfo.h"

#include <utility>

FileInfo::FileInfo()
    : index(0), isDir(false), size(0), packedSize(0), creationTime(0), lastWriteTime(0), isEncrypted(false), crc(0),
      parent(nullptr), isParentEntry(false), hasLastWriteTime(false) {}

// Frees the texts and the pointer list, never the parent or child entries.
FileInfo::~FileInfo() = default;

FileInfo::FileInfo(const FileInfo& other) = default;

// The moved-from entry keeps its numbers and its parent but is left with empty texts and no
// children, which a moved std::wstring or std::vector does not promise by itself.
FileInfo::FileInfo(FileInfo&& other) noexcept
    : index(other.index), name(std::exchange(other.name, {})), extension(std::exchange(other.extension, {})),
      folderPath(std::exchange(other.folderPath, {})), fullPath(std::exchange(other.fullPath, {})), isDir(other.isDir),
      size(other.size), packedSize(other.packedSize), creationTime(other.creationTime),
      lastWriteTime(other.lastWriteTime), isEncrypted(other.isEncrypted), crc(other.crc), parent(other.parent),
      children(std::exchange(other.children, {})), isParentEntry(other.isParentEntry),
      hasLastWriteTime(other.hasLastWriteTime) {}

FileInfo& FileInfo::operator=(const FileInfo& other) {
    if (this == &other) {
        return *this;
    }
    // Copying the texts and the list can throw; doing it into a local first leaves this entry
    // unchanged then.
    FileInfo copy(other);
    return *this = std::move(copy);
}

FileInfo& FileInfo::operator=(FileInfo&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    index = other.index;
    name = std::exchange(other.name, {});
    extension = std::exchange(other.extension, {});
    folderPath = std::exchange(other.folderPath, {});
    fullPath = std::exchange(other.fullPath, {});
    isDir = other.isDir;
    size = other.size;
    packedSize = other.packedSize;
    creationTime = other.creationTime;
    lastWriteTime = other.lastWriteTime;
    isEncrypted = other.isEncrypted;
    crc = other.crc;
    parent = other.parent;
    children = std::exchange(other.children, {});
    isParentEntry = other.isParentEntry;
    hasLastWriteTime = other.hasLastWriteTime;
    return *this;
}
