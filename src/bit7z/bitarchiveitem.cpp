#include "bit7z/bitarchiveitem.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <sys/stat.h>

namespace bit7z {

using namespace engine;

namespace {

// FILETIME counts 100 ns since 1601-01-01; time_type counts them since 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000ll;

time_type timeOf(const PropVariant& value) {
    FILETIME time{};
    if (!value.toFileTime(time)) {
        return std::chrono::time_point_cast<time_ticks>(std::chrono::system_clock::now());
    }
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.high) << 32) | time.low;
    return time_type(time_ticks(static_cast<std::int64_t>(ticks) - kUnixEpochTicks));
}

}  // namespace

bool BitArchiveItem::isDir() const { return archive_->isItemFolder(index_); }

std::wstring BitArchiveItem::name() const {
    std::wstring name = archive_->itemProperty(index_, kpidName).toString();
    if (!name.empty()) {
        return name;
    }
    const std::wstring path = archive_->itemProperty(index_, kpidPath).toString();
    return path.substr(path.find_last_of(L"/\\") + 1);
}

std::wstring BitArchiveItem::extension() const {
    std::wstring extension = archive_->itemProperty(index_, kpidExtension).toString();
    if (!extension.empty() || isDir()) {
        return extension;
    }
    const std::wstring itemName = name();
    const std::size_t dot = itemName.find_last_of(L'.');
    return dot == std::wstring::npos || dot == 0 ? std::wstring() : itemName.substr(dot + 1);
}

std::wstring BitArchiveItem::path() const {
    return archive::toReportedPath(archive::itemRawPath(archive_->nativeArchive(), index_));
}

std::uint64_t BitArchiveItem::size() const { return archive_->itemProperty(index_, kpidSize).toUInt64(); }

std::uint64_t BitArchiveItem::packSize() const { return archive_->itemProperty(index_, kpidPackSize).toUInt64(); }

bool BitArchiveItem::isEncrypted() const { return archive_->isItemEncrypted(index_); }

bool BitArchiveItem::isSymLink() const {
    if (!archive_->itemProperty(index_, kpidSymLink).toString().empty()) {
        return true;
    }
    const std::uint32_t attributeWord = attributes();
    return (attributeWord & kAttribUnixExtension) != 0 && S_ISLNK((attributeWord >> 16) & S_IFMT);
}

std::uint32_t BitArchiveItem::crc() const {
    return static_cast<std::uint32_t>(archive_->itemProperty(index_, kpidCRC).toUInt64());
}

time_type BitArchiveItem::lastWriteTime() const { return timeOf(archive_->itemProperty(index_, kpidMTime)); }

time_type BitArchiveItem::creationTime() const { return timeOf(archive_->itemProperty(index_, kpidCTime)); }

time_type BitArchiveItem::lastAccessTime() const { return timeOf(archive_->itemProperty(index_, kpidATime)); }

std::uint32_t BitArchiveItem::attributes() const {
    return static_cast<std::uint32_t>(archive_->itemProperty(index_, kpidAttrib).toUInt64());
}

}  // namespace bit7z
