#include "text.h"

#include "bit7z/bitdefines.hpp"
#include "platform/unicode.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace cli {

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
    const auto& unicode = arcbridge::platform::unicode();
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

std::string printable(std::wstring_view text) {
    std::wstring safe(text);
    // Replacing is one for one and comes before the conversion to UTF-8, so the tests see wide
    // characters, not bytes.
    std::replace_if(
        safe.begin(), safe.end(), [](wchar_t c) { return hiddenOnTerminal(static_cast<char32_t>(c)); }, L'?');
    return toUtf8(safe);
}

std::wstring foldedCase(std::wstring text) {
    for (wchar_t& c : text) {
        const auto point = static_cast<char32_t>(c);
        if (point < 0x80) {
            c = point >= 'A' && point <= 'Z' ? static_cast<wchar_t>(point | 0x20) : c;
        } else if (point <= 0x10FFFF) {
            c = static_cast<wchar_t>(
                arcbridge::platform::unicode().foldCase(static_cast<UChar32>(point), U_FOLD_CASE_DEFAULT));
        }
    }
    return text;
}

std::wstring withSlashes(std::wstring archivePath) {
    std::replace(archivePath.begin(), archivePath.end(), L'\\', L'/');
    std::replace(archivePath.begin(), archivePath.end(), bit7z::kBackslashInName, L'\\');
    return archivePath;
}

std::string printablePath(std::wstring_view archivePath) { return printable(withSlashes(std::wstring(archivePath))); }

std::wstring toArchiveName(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\\', bit7z::kBackslashInName);
    return text;
}

std::wstring toArchivePath(std::wstring text) {
    text = toArchiveName(std::move(text));
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

std::optional<std::uint64_t> parseSize(std::string_view text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    if (i == text.size()) {
        return value;
    }
    if (i + 1 != text.size()) {
        return std::nullopt;
    }
    int shift = 0;
    switch (std::tolower(static_cast<unsigned char>(text[i]))) {
    case 'k': shift = 10; break;
    case 'm': shift = 20; break;
    case 'g': shift = 30; break;
    default: return std::nullopt;
    }
    if (value > (std::numeric_limits<std::uint64_t>::max() >> shift)) {
        return std::nullopt;
    }
    return value << shift;
}

std::string humanBytes(double bytes) {
    static const char* const units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    // Stops at the last unit, so 2048 TiB stays in TiB. 1536 is divided once and gives "1.5 KiB",
    // while 1023 stays "1023 B" without a decimal.
    while (bytes >= 1024.0 && unit < 4) {
        bytes /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

}  // namespace cli
