// Passwords on their way to the engine. The engine keys an archive from the low 16 bits of each
// character it is given, as UTF-16 code units: where it was built for UTF-16 (and in its own
// command-line tool here) a character past U+FFFF arrives as a surrogate pair. Handed over as
// one 32-bit character it would lose its high bits, and the archive would open with neither
// that character nor the pair elsewhere.
#pragma once

#include "bit7z/engine/com.hpp"

#include <string_view>

namespace bit7z {

// Throws BitException (invalid argument) for a password the engine cannot take whole: one that
// holds U+0000, which would end it there, or a value past U+10FFFF.
void checkPassword(std::wstring_view password);

// A new BSTR with the password in UTF-16 code units, checked as above. The engine frees it.
engine::BSTR allocPassword(std::wstring_view password);

}  // namespace bit7z
