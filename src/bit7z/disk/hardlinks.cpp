#include "bit7z/disk/hardlinks.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/disk/entryplace.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/engine/propids.hpp"

#include <algorithm>
#include <string>

namespace bit7z::disk {

using namespace archive;

namespace {

std::string placeOf(const std::wstring& path, std::uint32_t strip) { return joinedPlace(entryPlace(path, strip)); }

bool listsInodes(const ListedProperties& listed) {
    return listed.has(engine::kpidINode) && listed.has(engine::kpidLinks);
}

std::vector<LinkEntry> entriesOf(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t count) {
    std::vector<LinkEntry> entries(count);
    const bool inodes = listsInodes(listed);
    for (std::uint32_t index = 0; index < count; ++index) {
        LinkEntry& entry = entries[index];
        entry.isFolder = itemIsDir(archive, index);
        if (entry.isFolder) {
            continue;
        }
        entry.path = itemRawPath(archive, index);
        entry.named = itemHardLinkTarget(archive, listed, index);
        // Only a file that the archive gives several names, and never a symbolic link: cpio
        // numbers every entry, and a link's own inode says nothing about its target.
        if (inodes && entry.named.empty() && readProperty(archive, index, engine::kpidLinks).toUInt64() > 1 &&
            !itemIsSymLink(archive, listed, index)) {
            const engine::PropVariant inode = readProperty(archive, index, engine::kpidINode);
            if (inode.type() != engine::VT_EMPTY) {
                const std::uint64_t stream = listed.has(engine::kpidStreamId)
                                                 ? readProperty(archive, index, engine::kpidStreamId).toUInt64()
                                                 : 0;
                entry.file.emplace(inode.toUInt64(), stream);
            }
        }
    }
    return entries;
}

struct FileKeyHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& key) const noexcept {
        return std::hash<std::uint64_t>{}(key.first * 0x9E3779B97F4A7C15ULL ^ key.second);
    }
};

}  // namespace

HardLinkSources::HardLinkSources(const std::vector<LinkEntry>& entries, std::uint32_t strip) {
    // The entry whose data each place holds so far, in the archive's order, and the first
    // entry of each place, for a link that names one only found after it.
    std::unordered_map<std::string, std::uint32_t> latest;
    std::unordered_map<std::string, std::uint32_t> first;
    std::vector<std::pair<std::uint32_t, std::string>> forward;
    // The first entry of each file that the archive gives several names.
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, std::uint32_t, FileKeyHash> files;
    for (std::uint32_t index = 0; index < entries.size(); ++index) {
        const LinkEntry& entry = entries[index];
        if (entry.isFolder) {
            continue;
        }
        std::string place = placeOf(entry.path, strip);
        if (place.empty()) {
            continue;  // not written, so no source of anything
        }
        if (entry.file) {
            const auto [found, isFirst] = files.emplace(*entry.file, index);
            if (!isFirst) {
                links_.emplace(index, found->second);
                latest[std::move(place)] = found->second;
                continue;
            }
        }
        if (entry.named.empty()) {
            first.emplace(place, index);
            latest[std::move(place)] = index;
            continue;
        }
        std::string namedPlace = placeOf(entry.named, strip);
        const auto found = namedPlace.empty() ? latest.end() : latest.find(namedPlace);
        if (found == latest.end()) {
            links_.emplace(index, std::nullopt);
            forward.emplace_back(index, std::move(namedPlace));
            continue;
        }
        links_.emplace(index, found->second);
        latest[std::move(place)] = found->second;
    }
    for (const auto& [index, place] : forward) {
        if (const auto found = first.find(place); found != first.end()) {
            links_[index] = found->second;
        }
    }
}

HardLinkSources::HardLinkSources(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t count,
                                 std::uint32_t strip)
    : HardLinkSources(listsLinks(listed) ? entriesOf(archive, listed, count) : std::vector<LinkEntry>{}, strip) {}

bool HardLinkSources::listsLinks(const ListedProperties& listed) {
    return listed.has(engine::kpidHardLink) || listsInodes(listed);
}

std::optional<std::uint32_t> HardLinkSources::sourceOf(std::uint32_t index) const {
    const auto found = links_.find(index);
    return found != links_.end() ? found->second : std::nullopt;
}

std::optional<std::uint32_t> dataIndexOf(engine::IInArchive& archive, const ListedProperties& listed,
                                         std::uint32_t count, std::uint32_t index) {
    if (itemHardLinkTarget(archive, listed, index).empty()) {
        return index;
    }
    return HardLinkSources(archive, listed, count).sourceOf(index);
}

std::vector<std::pair<std::uint32_t, std::uint32_t>>
missingHardLinkSources(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t count,
                       const std::vector<std::uint32_t>& indices, std::uint32_t strip) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sources;
    if (!HardLinkSources::listsLinks(listed) ||
        (!listsInodes(listed) && std::none_of(indices.begin(), indices.end(), [&](std::uint32_t index) {
            return !itemHardLinkTarget(archive, listed, index).empty();
        }))) {
        return sources;
    }
    const HardLinkSources links(archive, listed, count, strip);
    for (const std::uint32_t index : indices) {
        const std::optional<std::uint32_t> source = links.sourceOf(index);
        if (source && !std::binary_search(indices.begin(), indices.end(), *source)) {
            sources.emplace_back(*source, index);
        }
    }
    return sources;
}

}  // namespace bit7z::disk
