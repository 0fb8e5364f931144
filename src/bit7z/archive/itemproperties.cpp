#include "bit7z/archive/itemproperties.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/propids.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <sys/stat.h>

namespace bit7z::archive {

using namespace engine;

PropVariant readProperty(IInArchive& archive, std::uint32_t index, PROPID propId) {
    PropVariant value;
    const HRESULT result = archive.GetProperty(index, propId, value.get());
    if (result != S_OK) {
        throw BitException("Failed to read the item property", makeHresultCode(result));
    }
    return value;
}

bool itemIsDir(IInArchive& archive, std::uint32_t index) {
    const PropVariant isDir = readProperty(archive, index, kpidIsDir);
    if (isDir.type() == VT_BOOL) {
        return isDir.toBool();
    }
    return (readProperty(archive, index, kpidAttrib).toUInt64() & kAttribDirectory) != 0;
}

std::wstring itemRawPath(IInArchive& archive, std::uint32_t index) {
    std::wstring path = readProperty(archive, index, kpidPath).toString();
    return path.empty() ? readProperty(archive, index, kpidName).toString() : path;
}

std::wstring toReportedPath(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

namespace {

std::optional<FILETIME> itemTime(IInArchive& archive, std::uint32_t index, PROPID propId) {
    FILETIME time{};
    if (!readProperty(archive, index, propId).toFileTime(time)) {
        return std::nullopt;
    }
    return time;
}

}  // namespace

std::optional<FILETIME> itemModificationTime(IInArchive& archive, std::uint32_t index) {
    return itemTime(archive, index, kpidMTime);
}

std::optional<FILETIME> itemAccessTime(IInArchive& archive, std::uint32_t index) {
    return itemTime(archive, index, kpidATime);
}

std::optional<std::uint32_t> itemPosixMode(IInArchive& archive, std::uint32_t index) {
    const PropVariant posix = readProperty(archive, index, kpidPosixAttrib);
    if (posix.type() != VT_EMPTY) {
        return static_cast<std::uint32_t>(posix.toUInt64());
    }
    const std::uint64_t attributes = readProperty(archive, index, kpidAttrib).toUInt64();
    if ((attributes & kAttribUnixExtension) == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(attributes >> 16);
}

bool itemIsSymLink(IInArchive& archive, std::uint32_t index) {
    if (!readProperty(archive, index, kpidSymLink).toStringView().empty()) {
        return true;
    }
    const std::optional<std::uint32_t> mode = itemPosixMode(archive, index);
    return mode && S_ISLNK(*mode & S_IFMT);
}

std::string itemSymLinkTarget(IInArchive& archive, std::uint32_t index) {
    return arcbridge::platform::toUtf8(readProperty(archive, index, kpidSymLink).toStringView());
}

std::wstring itemHardLinkTarget(IInArchive& archive, std::uint32_t index) {
    return readProperty(archive, index, kpidHardLink).toString();
}

}  // namespace bit7z::archive
