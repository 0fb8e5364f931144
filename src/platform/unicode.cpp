#include "platform/unicode.h"

#include <dlfcn.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace arcbridge::platform {

namespace {

#define ARCBRIDGE_TEXT(x) #x
#define ARCBRIDGE_EXPANDED_TEXT(x) ARCBRIDGE_TEXT(x)

// The library's name and the symbols' names carry ICU's major version: u_charType is
// u_charType_72 in ICU 72, which the headers' renaming macros give.
constexpr const char* kLibrary = "libicuuc.so." ARCBRIDGE_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM);

[[noreturn]] void unavailable(const std::string& what) {
    throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                            "The Unicode character library " + std::string(kLibrary) + " cannot be used: " + what);
}

template <class Function>
void bind(void* handle, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) {
        unavailable(std::string(name) + " is missing");
    }
}

#define ARCBRIDGE_BIND(member, icuName) bind(handle, library.member, ARCBRIDGE_EXPANDED_TEXT(icuName))

UnicodeLibrary load() {
    // Never closed: the functions stay in use until the process ends.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        unavailable(reason != nullptr ? reason : "it cannot be loaded");
    }
    UnicodeLibrary library{};
    ARCBRIDGE_BIND(charType, u_charType);
    ARCBRIDGE_BIND(hasBinaryProperty, u_hasBinaryProperty);
    ARCBRIDGE_BIND(isAlpha, u_isalpha);
    ARCBRIDGE_BIND(isUpper, u_isupper);
    ARCBRIDGE_BIND(isLower, u_islower);
    ARCBRIDGE_BIND(isDigit, u_isdigit);
    ARCBRIDGE_BIND(toLower, u_tolower);
    ARCBRIDGE_BIND(foldCase, u_foldCase);
    ARCBRIDGE_BIND(script, uscript_getScript);
    ARCBRIDGE_BIND(nfcInstance, unorm2_getNFCInstance);
    ARCBRIDGE_BIND(normalize, unorm2_normalize);
    return library;
}

}  // namespace

namespace unicode_detail {

std::atomic<const UnicodeLibrary*> bound{nullptr};

const UnicodeLibrary& bind() {
    static const UnicodeLibrary library = load();
    bound.store(&library, std::memory_order_release);
    return library;
}

}  // namespace unicode_detail

}  // namespace arcbridge::platform
