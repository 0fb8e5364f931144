// The hash by which extensions are looked up, usable in case labels.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace arcbridge::formats {

// Multiply-by-33 from the last code unit to the first, starting from 5381, over UTF-16 code
// units as the hash was defined on Windows: a code point past U+FFFF counts as its surrogate
// pair, one that is no code point at all as U+FFFD. Arithmetic wraps at 64 bits.
template <typename Char>
constexpr std::uint64_t extensionHashOf(std::basic_string_view<Char> text) noexcept {
    std::uint64_t hash = 5381;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(*it));
        if (code < 0x10000) {
            hash = hash * 33 + code;
        } else if (code < 0x110000) {
            // Right to left: the low surrogate stands after the high one.
            code -= 0x10000;
            hash = hash * 33 + (0xDC00 | (code & 0x3FF));
            hash = hash * 33 + (0xD800 | (code >> 10));
        } else {
            hash = hash * 33 + 0xFFFD;
        }
    }
    return hash;
}

constexpr std::uint64_t extensionHash(std::wstring_view text) noexcept { return extensionHashOf(text); }
// The table's extensions, which are ASCII.
constexpr std::uint64_t extensionHash(std::string_view text) noexcept { return extensionHashOf(text); }

}  // namespace arcbridge::formats
