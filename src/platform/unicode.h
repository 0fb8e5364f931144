// ICU's character properties, taken from libicuuc when a character first needs them: most
// runs (ASCII and UTF-8 names) never do, and loading the library at start-up costs more than
// listing a small archive. ICU's headers give the types and constants; nothing links ICU.
#pragma once

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>

#include <atomic>

namespace arcbridge::platform {

// The ICU functions in use, by their ICU names without the version suffix.
struct UnicodeLibrary {
    decltype(&::u_charType) charType;
    decltype(&::u_hasBinaryProperty) hasBinaryProperty;
    decltype(&::u_isalpha) isAlpha;
    decltype(&::u_isupper) isUpper;
    decltype(&::u_islower) isLower;
    decltype(&::u_isdigit) isDigit;
    decltype(&::u_tolower) toLower;
    decltype(&::u_foldCase) foldCase;
    decltype(&::uscript_getScript) script;
    decltype(&::unorm2_getNFCInstance) nfcInstance;
    decltype(&::unorm2_normalize) normalize;
};

namespace unicode_detail {
// Set once the library is bound; read on every call, which detection makes per character.
extern std::atomic<const UnicodeLibrary*> bound;
const UnicodeLibrary& bind();
}  // namespace unicode_detail

// Loads libicuuc of the major version the build's headers name, once per process (safe from
// any thread). Throws std::system_error when it cannot be loaded or lacks a function.
inline const UnicodeLibrary& unicode() {
    const UnicodeLibrary* library = unicode_detail::bound.load(std::memory_order_acquire);
    return library != nullptr ? *library : unicode_detail::bind();
}

}  // namespace arcbridge::platform
