#pragma once

#include <string>

namespace arcbridge::formats {

// One code unit lower-cased as towlower does in the C locale (A-Z only), whatever locale the
// host has set: a locale-dependent mapping (the Kelvin sign to "k", the dotted capital I to
// "i") must not make a format name or a catalogue search match.
constexpr wchar_t lowerCaseUnit(wchar_t c) noexcept {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

inline std::wstring lowerCase(std::wstring text) {
    for (wchar_t& c : text) {
        c = lowerCaseUnit(c);
    }
    return text;
}

}  // namespace arcbridge::formats
