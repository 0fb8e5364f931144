#include "bit7z/disk/hardlinks.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/engine/propids.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace bit7z::disk {

using namespace archive;

namespace {

std::string placeOf(const std::wstring& path) { return joinedPlace(safeComponents(path)); }

// The entries that hold data, by place; the first of several of one place, as a hard link
// names the copy archived before it.
std::unordered_map<std::string, std::uint32_t> dataEntries(engine::IInArchive& archive, const ListedProperties& listed,
                                                           std::uint32_t count) {
    std::unordered_map<std::string, std::uint32_t> entries;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (itemHardLinkTarget(archive, listed, index).empty() && !itemIsDir(archive, index)) {
            entries.emplace(placeOf(itemRawPath(archive, index)), index);
        }
    }
    return entries;
}

}  // namespace

std::optional<std::uint32_t> dataIndexOf(engine::IInArchive& archive, const ListedProperties& listed,
                                         std::uint32_t count, std::uint32_t index) {
    const std::wstring named = itemHardLinkTarget(archive, listed, index);
    if (named.empty()) {
        return index;
    }
    const auto entries = dataEntries(archive, listed, count);
    const auto found = entries.find(placeOf(named));
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> missingHardLinkSources(engine::IInArchive& archive,
                                                                            const ListedProperties& listed,
                                                                            std::uint32_t count,
                                                                            const std::vector<std::uint32_t>& indices) {
    std::vector<std::pair<std::uint32_t, std::wstring>> links;
    if (!listed.has(engine::kpidHardLink)) {
        return {};
    }
    for (const std::uint32_t index : indices) {
        if (std::wstring named = itemHardLinkTarget(archive, listed, index); !named.empty()) {
            links.emplace_back(index, std::move(named));
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sources;
    if (links.empty()) {
        return sources;
    }
    const auto entries = dataEntries(archive, listed, count);
    for (const auto& [link, named] : links) {
        const auto found = entries.find(placeOf(named));
        if (found != entries.end() && !std::binary_search(indices.begin(), indices.end(), found->second)) {
            sources.emplace_back(found->second, link);
        }
    }
    return sources;
}

}  // namespace bit7z::disk
