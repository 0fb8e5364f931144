#pragma once

#include <string>

namespace arcbridge::formats {

// Lower-cases code unit by code unit as towlower does in the C locale (A-Z only), whatever
// locale the host has set: format names and extensions are ASCII, and a locale-dependent
// mapping (the Kelvin sign to "k") must not make a name match.
inline std::wstring lowerCase(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    return text;
}

}  // namespace arcbridge::formats
