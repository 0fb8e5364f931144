#include "platform/string_checks.h"

#include "platform/utf8.h"

#include <cstdio>

namespace arcbridge::platform {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

std::string codePointName(char32_t c) {
    // At most "U+", eight hex digits and the terminator, 11 characters in all, so nothing is cut
    // off.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

std::string refusal(std::string_view what, const std::string& reason) {
    return "Invalid " + std::string(what) + ": it holds " + reason;
}

}  // namespace

std::string pathFault(std::wstring_view path, std::string_view what) {
    for (const wchar_t wc : path) {
        if (keptByUtf8(wc)) {
            continue;
        }
        const auto c = static_cast<char32_t>(wc);
        return refusal(what,
                       c == 0 ? "U+0000, which would cut it short" : codePointName(c) + ", which is not a character");
    }
    return {};
}

std::string passwordFault(std::wstring_view password) {
    for (const wchar_t wc : password) {
        // Unsigned, so a negative wchar_t turns into a huge value and fails the upper bound below.
        const auto c = static_cast<char32_t>(wc);
        if (c == 0) {
            return refusal("password", "U+0000, which would cut it short");
        }
        if (c > kLastCodePoint) {
            return refusal("password", "a value past U+10FFFF, which is not a character");
        }
    }
    return {};
}

}  // namespace arcbridge::platform
