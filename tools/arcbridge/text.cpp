#include "text.h"

#include "bit7z/names/backslash.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

namespace cli {

bool hiddenOnTerminal(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    // Unicode's bidirectional controls: the marks (U+061C, U+200E, U+200F), the embeddings and
    // overrides (U+202A to U+202E) and the isolates (U+2066 to U+2069).
    const bool bidirectional =
        c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    // Zero width space, non-joiner and joiner; the byte order mark (zero width no-break space).
    const bool zeroWidth = (c >= 0x200B && c <= 0x200D) || c == 0xFEFF;
    return control || bidirectional || zeroWidth;
}

std::string printable(std::wstring_view text) {
    std::wstring safe(text);
    std::replace_if(
        safe.begin(), safe.end(), [](wchar_t c) { return hiddenOnTerminal(static_cast<char32_t>(c)); }, L'?');
    return toUtf8(safe);
}

std::wstring withSlashes(std::wstring archivePath) {
    std::replace(archivePath.begin(), archivePath.end(), L'\\', L'/');
    return bit7z::names::withBackslashes(std::move(archivePath));
}

std::string printablePath(std::wstring_view archivePath) { return printable(withSlashes(std::wstring(archivePath))); }

std::wstring toArchiveName(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\\', bit7z::names::kBackslashInName);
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
    while (bytes >= 1024.0 && unit < 4) {
        bytes /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

}  // namespace cli
