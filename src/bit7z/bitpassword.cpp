#include "bit7z/bitpassword.hpp"

#include "bit7z/bitexception.hpp"
#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/utf16.hpp"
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
    std::wstring units;
    // Reserved at once so that no reallocation leaves a copy behind; wiped on every way out.
    units.reserve(password.size() * 2);
    struct Wiper {
        std::wstring& text;
        ~Wiper() { arcbridge::platform::wipe(text); }
    } wiper{units};
    engine::appendUtf16(units, password);
    return engine::allocString(units);
}

}  // namespace bit7z
