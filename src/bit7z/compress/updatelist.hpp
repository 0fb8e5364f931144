// Which entries the new archive holds, in order: entries kept from the old archive and new
// entries from disk.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/compress/inputitem.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace bit7z::compress {

struct UpdateEntry {
    static constexpr std::uint32_t kNoOldIndex = 0xFFFFFFFFu;

    const InputItem* item = nullptr;  // new data from disk, or null
    std::uint32_t oldIndex = kNoOldIndex;  // the old entry kept as it is (when item is null)
};

// Append keeps every old entry and adds every item. Update keeps the old entries too, but the
// first whose path equals an item's path gives its place to that item, and every later one of
// that path is left out. (None never gets here: an
// existing archive is refused for it.)
std::vector<UpdateEntry> planUpdate(const std::vector<std::wstring>& oldPaths, const std::vector<InputItem>& items,
                                    UpdateMode mode);

}  // namespace bit7z::compress
