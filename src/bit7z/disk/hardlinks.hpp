// Hard-link entries (tar type "1", 7z made with -snh, ...) name another entry by its path and
// hold no data of their own: whoever extracts one needs the entry it names.
#pragma once

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace bit7z::disk {

// The entry whose data the entry at index has: the one it names when it is a hard link (found
// by its place, as safeComponents gives it), itself otherwise; nothing for a hard link whose
// named entry is not in the archive.
std::optional<std::uint32_t> dataIndexOf(engine::IInArchive& archive, const archive::ListedProperties& listed,
                                         std::uint32_t count, std::uint32_t index);

// For a run over the sorted indices only: each hard link among them whose named entry is not
// in the run, as (named entry, hard link). A run over every entry needs none.
std::vector<std::pair<std::uint32_t, std::uint32_t>> missingHardLinkSources(engine::IInArchive& archive,
                                                                            const archive::ListedProperties& listed,
                                                                            std::uint32_t count,
                                                                            const std::vector<std::uint32_t>& indices);

}  // namespace bit7z::disk
