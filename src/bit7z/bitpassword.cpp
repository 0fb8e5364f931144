/*
 * Turns a wide password into the UTF-16 string handed to the engine. The check throws before any
 * copy is made; then characters below U+10000 pass unchanged and the others are split in two.
 */
#include "bit7z/bitpassword.hpp"

#include "bit7z/bitexception.hpp"
#include "bit7z/engine/bstr.hpp"
#include "platform/secret_text.h"
#include "platform/string_checks.h"

namespace bit7z {

void checkPassword(std::wstring_view password) {
    if (std::string fault = arcbridge::platform::passwordFault(password); !fault.empty()) {
        throw BitException(std::move(fault), std::make_error_code(std::errc::invalid_argument));
    }
}

engine::BSTR allocPassword(std::wstring_view password) {
    checkPassword(password);
    constexpr char32_t kFirstSupplementary = 0x10000;
    std::wstring units;
    // Reserved at once so that no reallocation leaves a copy behind; wiped on every way out.
    units.reserve(password.size() * 2);
    // Declared after units, so it is destroyed first and wipes the text while the string still
    // exists.
    struct Wiper {
        std::wstring& text;
        ~Wiper() { arcbridge::platform::wipe(text); }
    } wiper{units};
    for (const wchar_t wc : password) {
        const auto c = static_cast<char32_t>(wc);
        if (c < kFirstSupplementary) {
            units.push_back(wc);
            continue;
        }
        // U+1F600 gives offset 0xF600, hence 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
        const char32_t offset = c - kFirstSupplementary;
        units.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
        units.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
    }
    return engine::allocString(units);
}

}  // namespace bit7z
