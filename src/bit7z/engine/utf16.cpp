#include "bit7z/engine/utf16.hpp"

#include <algorithm>

namespace bit7z::engine {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kReplacement = 0xFFFD;

bool isHigh(char32_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char32_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void appendUtf16(std::wstring& out, std::wstring_view text) {
    for (const wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < kFirstSupplementary || c > 0x10FFFF) {
            out.push_back(wc);
            continue;
        }
        const char32_t offset = c - kFirstSupplementary;
        out.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
    }
}

std::wstring toUtf16(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    appendUtf16(out, text);
    return out;
}

std::wstring fromUtf16(std::wstring_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto unit = static_cast<char32_t>(units[i]);
        if (isHigh(unit) && i + 1 < units.size() && isLow(static_cast<char32_t>(units[i + 1]))) {
            const auto low = static_cast<char32_t>(units[++i]);
            out.push_back(static_cast<wchar_t>(kFirstSupplementary + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        } else if (isHigh(unit) || isLow(unit) || unit > 0x10FFFF) {
            out.push_back(static_cast<wchar_t>(kReplacement));
        } else {
            out.push_back(units[i]);
        }
    }
    return out;
}

bool holdsOnlyScalars(std::wstring_view text) noexcept {
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        const auto code = static_cast<char32_t>(c);
        return (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
    });
}

bool hasSurrogate(std::wstring_view text) noexcept {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) {
        const auto code = static_cast<char32_t>(c);
        return code >= 0xD800 && code <= 0xDFFF;
    });
}

}  // namespace bit7z::engine
