// The hash by which extensions are looked up, usable in case labels.
#pragma once

#include <cstdint>
#include <string_view>

namespace arcbridge::formats {

// Multiply-by-33 from the last code unit to the first, starting from 5381, over UTF-16 code
// units as the hash was defined on Windows: a code point past U+FFFF counts as its surrogate
// pair, one that is no code point at all as U+FFFD. Arithmetic wraps at 64 bits.
constexpr std::uint64_t extensionHash(std::wstring_view text) noexcept {
    std::uint64_t hash = 5381;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        auto code = static_cast<std::uint32_t>(*it);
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

}  // namespace arcbridge::formats
