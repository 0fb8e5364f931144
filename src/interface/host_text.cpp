#include "host_text.h"

#include "../platform/numbered_name.h"
#include "../platform/secret_text.h"
#include "../platform/unicode.h"
#include "../platform/utf8.h"
#include "../platform/wildcard.h"

#include <atomic>
#include <cstdint>

namespace arcbridge {

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept {
    return platform::matchesWildcard(pattern, name);
}

bool isEscapedByte(wchar_t c) noexcept { return platform::isEscapedByte(c); }

std::string toUtf8(std::wstring_view text) { return platform::toUtf8(text); }

std::wstring fromUtf8(std::string_view text) { return platform::fromUtf8(text); }

std::wstring numberedName(std::wstring_view name, unsigned number) {
    return platform::fromUtf8(platform::numberedName(platform::toUtf8(name), number));
}

bool hiddenOnTerminal(char32_t c) {
    // Code points past Unicode (a name's bytes kept as they are may give none) have no
    // properties; they are shown as the "?" they would be anyway.
    if (c > 0x10FFFF) {
        return true;
    }
    // ASCII hides only its controls, and needs no character library.
    if (c < 0x80) {
        return c < 0x20 || c == 0x7F;
    }
    // A listing asks about the same few characters in every row, and ICU answers in three calls:
    // the answers of the Basic Multilingual Plane are kept (0 not asked yet, 1 shown, 2 hidden),
    // from any of the threads that make rows.
    static std::atomic<std::uint8_t> kept[0x10000];
    std::atomic<std::uint8_t>* answer = c <= 0xFFFF ? &kept[c] : nullptr;
    if (answer != nullptr) {
        const std::uint8_t known = answer->load(std::memory_order_relaxed);
        if (known != 0) {
            return known == 2;
        }
    }
    const auto& unicode = platform::unicode();
    const auto point = static_cast<UChar32>(c);
    const std::int8_t category = unicode.charType(point);
    const bool hidden = unicode.hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                        unicode.hasBinaryProperty(point, UCHAR_BIDI_CONTROL) || category == U_CONTROL_CHAR ||
                        category == U_FORMAT_CHAR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
    if (answer != nullptr) {
        answer->store(hidden ? 2 : 1, std::memory_order_relaxed);
    }
    return hidden;
}

char32_t foldedCase(char32_t c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? (c | 0x20) : c;
    }
    if (c > 0x10FFFF) {
        return c;
    }
    return static_cast<char32_t>(platform::unicode().foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

void wipeSecret(std::wstring& text) noexcept { platform::wipe(text); }

}  // namespace arcbridge
