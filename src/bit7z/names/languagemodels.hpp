// Letter statistics of the languages whose file names legacy code pages hold, generated from
// Debian's hunspell word lists by generate_language_models.py.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bit7z::names {

// ln P(second | first) in quarters, letters lowercased; first 0 gives ln P(second), first 1 the
// start of a word, second 2 its end. Sorted by first, then second.
struct LetterOdds {
    char32_t first;
    char32_t second;
    std::int8_t quarters;
};

struct LanguageModel {
    const char* name;
    const LetterOdds* odds;
    std::size_t count;
};

// "en", "de", ... "vi"; "ko" holds its syllables alone. Null for a name without a model.
const LanguageModel* languageModel(std::string_view name) noexcept;

}  // namespace bit7z::names
