#include "text.h"

#include <arcbridge/bit7z/bitdefines.hpp>
#include <arcbridge/interface/host_text.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>

namespace cli {

std::string printable(std::wstring_view text) {
    std::wstring safe(text);
    std::replace_if(
        safe.begin(), safe.end(), [](wchar_t c) { return arcbridge::hiddenOnTerminal(static_cast<char32_t>(c)); },
        L'?');
    return toUtf8(safe);
}

std::wstring foldedCase(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(arcbridge::foldedCase(static_cast<char32_t>(c)));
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
    while (bytes >= 1024.0 && unit < 4) {
        bytes /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

}  // namespace cli
