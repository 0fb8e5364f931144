// The tables kept by item index beside the entries (modes, methods) grow the same way: only
// once some item has something, then at once to the size the load expects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace arcbridge::catalogue {

// The slot of index in table, which grows to reach it; expected: the number of items the
// load will note.
template <typename T>
T& slotFor(std::vector<T>& table, std::uint32_t index, std::uint32_t expected) {
    if (table.size() <= index) {
        if (table.empty()) {
            table.reserve(std::max<std::size_t>(expected, std::size_t{index} + 1));
        }
        table.resize(std::size_t{index} + 1);
    }
    return table[index];
}

}  // namespace arcbridge::catalogue
