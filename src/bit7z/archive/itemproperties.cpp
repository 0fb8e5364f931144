/*
 * Turns single engine properties of an item into plain C++ values. The getters all go through
 * readProperty, so a failing engine call surfaces as a BitException, while an absent value leads
 * to a fallback property or an empty result.
 */
#include "bit7z/archive/itemproperties.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/propids.hpp"

#include <algorithm>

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

std::optional<FILETIME> itemModificationTime(IInArchive& archive, std::uint32_t index) {
    FILETIME time{};
    if (!readProperty(archive, index, kpidMTime).toFileTime(time)) {
        return std::nullopt;
    }
    return time;
}

}  // namespace bit7z::archive
