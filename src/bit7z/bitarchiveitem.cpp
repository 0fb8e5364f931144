#include "bit7z/bitarchiveitem.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/filetime.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "platform/path_parts.h"

namespace bit7z {

using namespace engine;

namespace {

// time_type counts FILETIME ticks since 1970-01-01.
time_type timeOf(const PropVariant& value) {
    FILETIME time{};
    if (!value.toFileTime(time)) {
        // The clock is read anew on each call, so two reads of an item without a stored time can
        // differ.
        return std::chrono::time_point_cast<time_ticks>(std::chrono::system_clock::now());
    }
    return time_type(time_ticks(unixTicksOf(time)));
}

// The name property, or the last component of the path when there is none. The view points
// into holder, so each property is read once and copied only into the caller's result.
std::wstring_view itemName(const BitInputArchive& archive, std::uint32_t index, PropVariant& holder) {
    holder = archive.itemProperty(index, kpidName);
    if (!holder.toStringView().empty()) {
        return holder.toStringView();
    }
    holder = archive.itemProperty(index, kpidPath);
    return arcbridge::platform::lastComponent(holder.toStringView());
}

// The extension taken from a name, when the engine reports none. The folder flag is asked for
// only when the name has an extension.
template <typename IsDir>
std::wstring extensionOfName(std::wstring_view name, IsDir isDir) {
    const std::wstring_view extension = arcbridge::platform::nameExtension(name);
    if (extension.empty() || isDir()) {
        return {};
    }
    return std::wstring(extension);
}

}  // namespace

bool BitArchiveItem::isDir() const { return archive_->isItemFolder(index_); }

std::wstring BitArchiveItem::name() const {
    PropVariant holder;
    return std::wstring(itemName(*archive_, index_, holder));
}

std::wstring BitArchiveItem::extension() const {
    const PropVariant extension = archive_->itemProperty(index_, kpidExtension);
    if (!extension.toStringView().empty()) {
        return extension.toString();
    }
    PropVariant holder;
    return extensionOfName(itemName(*archive_, index_, holder), [this] { return isDir(); });
}

std::wstring BitArchiveItem::path() const {
    return archive::toReportedPath(archive::itemRawPath(archive_->nativeArchive(), index_));
}

BitArchiveItem::Naming BitArchiveItem::naming() const {
    const PropVariant nameProperty = archive_->itemProperty(index_, kpidName);
    const PropVariant pathProperty = archive_->itemProperty(index_, kpidPath);
    const PropVariant extensionProperty = archive_->itemProperty(index_, kpidExtension);
    const std::wstring_view storedName = nameProperty.toStringView();
    const std::wstring_view storedPath = pathProperty.toStringView();
    Naming naming;
    naming.isDir = isDir();
    const std::wstring_view name = storedName.empty() ? arcbridge::platform::lastComponent(storedPath) : storedName;
    naming.name = name;
    naming.extension = extensionProperty.toStringView().empty()
                           ? extensionOfName(name, [&naming] { return naming.isDir; })
                           : extensionProperty.toString();
    naming.path = archive::toReportedPath(std::wstring(storedPath.empty() ? storedName : storedPath));
    return naming;
}

// The engine is asked in the order in which a caller of naming() and the single accessors
// would ask it.
BitArchiveItem::Listing BitArchiveItem::listing() const {
    Listing listing;
    listing.naming = naming();
    listing.size = size();
    listing.packSize = packSize();
    listing.isEncrypted = isEncrypted();
    listing.crc = crc();
    const PropVariant modified = archive_->itemProperty(index_, kpidMTime);
    listing.lastWriteTime = timeOf(modified);
    listing.lastWriteTimeStored = modified.type() == VT_FILETIME;
    listing.creationTime = creationTime();
    return listing;
}

std::uint64_t BitArchiveItem::size() const { return archive_->itemProperty(index_, kpidSize).toUInt64(); }

std::uint64_t BitArchiveItem::packSize() const { return archive_->itemProperty(index_, kpidPackSize).toUInt64(); }

bool BitArchiveItem::isEncrypted() const { return archive_->isItemEncrypted(index_); }

bool BitArchiveItem::isSymLink() const {
    return archive::itemIsSymLink(archive_->nativeArchive(), archive_->listedProperties(), index_);
}

std::wstring BitArchiveItem::symLinkTarget() const {
    if (!archive_->listedProperties().has(kpidSymLink)) {
        return {};
    }
    return archive_->itemProperty(index_, kpidSymLink).toString();
}

std::wstring BitArchiveItem::hardLinkTarget() const {
    return archive::itemHardLinkTarget(archive_->nativeArchive(), archive_->listedProperties(), index_);
}

std::uint32_t BitArchiveItem::crc() const {
    // The variant is read as 64 bits and only the low 32 are kept.
    return static_cast<std::uint32_t>(archive_->itemProperty(index_, kpidCRC).toUInt64());
}

time_type BitArchiveItem::lastWriteTime() const { return timeOf(archive_->itemProperty(index_, kpidMTime)); }

time_type BitArchiveItem::creationTime() const { return timeOf(archive_->itemProperty(index_, kpidCTime)); }

time_type BitArchiveItem::lastAccessTime() const { return timeOf(archive_->itemProperty(index_, kpidATime)); }

std::uint32_t BitArchiveItem::attributes() const {
    return static_cast<std::uint32_t>(archive_->itemProperty(index_, kpidAttrib).toUInt64());
}

BitArchiveItem::Ownership BitArchiveItem::ownership() const {
    const archive::ListedProperties& listed = archive_->listedProperties();
    const auto number = [&](PROPID propId) -> std::optional<std::uint32_t> {
        if (!listed.has(propId)) {
            return std::nullopt;
        }
        const PropVariant value = archive_->itemProperty(index_, propId);
        if (value.type() == VT_EMPTY) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(value.toUInt64());
    };
    const auto text = [&](PROPID propId) {
        return listed.has(propId) ? archive_->itemProperty(index_, propId).toString() : std::wstring();
    };
    Ownership ownership;
    ownership.mode = archive::itemPosixMode(archive_->nativeArchive(), listed, index_);
    ownership.uid = number(kpidUserId);
    ownership.gid = number(kpidGroupId);
    ownership.user = text(kpidUser);
    ownership.group = text(kpidGroup);
    return ownership;
}

std::wstring BitArchiveItem::method() const {
    if (!archive_->listedProperties().has(kpidMethod)) {
        return {};
    }
    const PropVariant value = archive_->itemProperty(index_, kpidMethod);
    return value.isString() ? value.toString() : std::wstring();
}

std::optional<std::uint32_t> BitArchiveItem::block() const {
    if (!archive_->listedProperties().has(kpidBlock)) {
        return std::nullopt;
    }
    const PropVariant value = archive_->itemProperty(index_, kpidBlock);
    if (value.type() == VT_EMPTY) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value.toUInt64());
}

}  // namespace bit7z
