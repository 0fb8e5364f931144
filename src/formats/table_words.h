// The blank-separated lists of the format table's rows, walked at compile time.
#pragma once

#include "bit7z/bitformattable.hpp"

#include <cstddef>
#include <string_view>

namespace arcbridge::formats {

// Calls visit(word, row) for every word of the list that field selects, in every row.
template <typename Field, typename Visit>
constexpr void forEachWord(Field field, Visit visit) {
    for (const bit7z::BitFormatRow& row : bit7z::BitFormatTable::rows) {
        const std::string_view list = row.*field;
        std::size_t start = 0;
        while (start < list.size()) {
            const std::size_t end = std::min(list.find(' ', start), list.size());
            if (end > start) {
                visit(list.substr(start, end - start), row);
            }
            start = end + 1;
        }
    }
}

template <typename Field>
constexpr std::size_t wordCount(Field field) {
    std::size_t count = 0;
    forEachWord(field, [&count](std::string_view, const bit7z::BitFormatRow&) { ++count; });
    return count;
}

// Whether a wide text holds exactly the ASCII word.
constexpr bool sameWord(std::wstring_view text, std::string_view word) noexcept {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (text[i] != static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace arcbridge::formats
