// The one hard-link resolver of every form of extraction (folder, buffer, stream, map).
// Hard-link entries (tar type "1", 7z made with -snh, ...) name another entry by its path
// and hold no data of their own; cpio names the file of each entry instead (its inode, with
// the count of its names), and every entry of a file named before is a hard link to the first. One rule says which entry that is: the last entry of that
// place that comes before the link in the archive, which is what a sequential extraction has
// left there (GNU tar's rule); only when none comes before, the first one after it. A link to
// a link takes the data of the entry that one resolves to.
#pragma once

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bit7z::disk {

// An entry as the resolver sees it: its path, the path it names when it is a hard link (empty
// otherwise), whether it is a folder, and the file it is one of several names of (the
// archive's inode and data stream) when the archive says so.
struct LinkEntry {
    std::wstring path;
    std::wstring named;
    bool isFolder = false;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> file = std::nullopt;
};

class HardLinkSources {
public:
    // The entries in the archive's order; index i is entries[i]. Paths meet by their place
    // (entryPlace with strip): an entry or a named path with no place is no source.
    explicit HardLinkSources(const std::vector<LinkEntry>& entries, std::uint32_t strip = 0);
    // Reads the archive's entries once; nothing when it lists no hard links nor inodes.
    HardLinkSources(engine::IInArchive& archive, const archive::ListedProperties& listed, std::uint32_t count,
                    std::uint32_t strip = 0);

    // The entry whose data the hard link at index has; nothing when the entry at index is not
    // a hard link or no entry of the archive holds the place it names.
    //   a ("first"), a ("second"), h -> a      => h: the second a
    //   a ("first"), h -> a, a ("second")      => h: the first a
    //   h -> a, a                              => h: a (after it)
    //   a (file 7), b (file 7)                 => b: a
    std::optional<std::uint32_t> sourceOf(std::uint32_t index) const;
    bool isLink(std::uint32_t index) const { return links_.count(index) != 0; }
    // Whether the archive can have hard links: it lists their targets or its files' inodes.
    static bool listsLinks(const archive::ListedProperties& listed);

private:
    // Each hard link, with its source when it has one.
    std::unordered_map<std::uint32_t, std::optional<std::uint32_t>> links_;
};

// The entry whose data the entry at index has: the source of a hard link (HardLinkSources),
// itself otherwise; nothing for a hard link whose named entry is not in the archive.
std::optional<std::uint32_t> dataIndexOf(engine::IInArchive& archive, const archive::ListedProperties& listed,
                                         std::uint32_t count, std::uint32_t index);

// For a run over the sorted indices only: each hard link among them whose source is not in
// the run, as (source, hard link). A run over every entry needs none.
std::vector<std::pair<std::uint32_t, std::uint32_t>>
missingHardLinkSources(engine::IInArchive& archive, const archive::ListedProperties& listed, std::uint32_t count,
                       const std::vector<std::uint32_t>& indices, std::uint32_t strip = 0);

}  // namespace bit7z::disk
