#include "bit7z/archive/itemproperties.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/propids.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <sys/stat.h>

namespace bit7z::archive {

using namespace engine;

ListedProperties::ListedProperties(IInArchive& archive) {
    std::uint32_t count = 0;
    if (archive.GetNumberOfProperties(&count) != S_OK || count == 0) {
        all_ = true;
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        BSTR name = nullptr;
        PROPID propId = 0;
        VARTYPE type = 0;
        if (archive.GetPropertyInfo(i, &name, &propId, &type) != S_OK) {
            all_ = true;
        }
        freeString(name);
        if (propId < listed_.size()) {
            listed_[propId] = true;
        }
    }
}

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
    // Only a boolean answer counts as the flag; with any other variant type the folder bit of the
    // attributes decides.
    if (isDir.type() == VT_BOOL) {
        return isDir.toBool();
    }
    return (readProperty(archive, index, kpidAttrib).toUInt64() & kAttribDirectory) != 0;
}

std::wstring itemRawPath(IInArchive& archive, std::uint32_t index) {
    std::wstring path = readProperty(archive, index, kpidPath).toString();
    // The name is asked for only when the path is empty, which saves an engine call for items that
    // have one.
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

std::optional<FILETIME> itemAccessTime(IInArchive& archive, const ListedProperties& listed, std::uint32_t index) {
    return listed.has(kpidATime) ? itemTime(archive, index, kpidATime) : std::nullopt;
}

std::optional<std::uint32_t> itemPosixMode(IInArchive& archive, const ListedProperties& listed, std::uint32_t index) {
    if (listed.has(kpidPosixAttrib)) {
        const PropVariant posix = readProperty(archive, index, kpidPosixAttrib);
        if (posix.type() != VT_EMPTY) {
            return static_cast<std::uint32_t>(posix.toUInt64());
        }
    }
    const std::uint64_t attributes = readProperty(archive, index, kpidAttrib).toUInt64();
    if ((attributes & kAttribUnixExtension) == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(attributes >> 16);
}

bool itemIsSymLink(IInArchive& archive, const ListedProperties& listed, std::uint32_t index) {
    if (listed.has(kpidSymLink) && !readProperty(archive, index, kpidSymLink).toStringView().empty()) {
        return true;
    }
    const std::optional<std::uint32_t> mode = itemPosixMode(archive, listed, index);
    return mode && S_ISLNK(*mode & S_IFMT);
}

std::string itemSymLinkTarget(IInArchive& archive, const ListedProperties& listed, std::uint32_t index) {
    if (!listed.has(kpidSymLink)) {
        return {};
    }
    return arcbridge::platform::toUtf8(readProperty(archive, index, kpidSymLink).toStringView());
}

std::wstring itemHardLinkTarget(IInArchive& archive, const ListedProperties& listed, std::uint32_t index) {
    return listed.has(kpidHardLink) ? readProperty(archive, index, kpidHardLink).toString() : std::wstring();
}

}  // namespace bit7z::archive
