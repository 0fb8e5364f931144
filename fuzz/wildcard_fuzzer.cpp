// The wildcard matcher against a plain dynamic-programming matcher: "*" any run of
// characters, "?" exactly one, everything else itself. Pattern and name are split at the
// first zero byte.
#include "fuzz/support.h"
#include "platform/utf8.h"
#include "platform/wildcard.h"

#include <vector>

namespace {

bool reference(std::wstring_view pattern, std::wstring_view name) {
    // matches[j]: the pattern so far matches the first j characters of the name.
    std::vector<char> matches(name.size() + 1, 0);
    matches[0] = 1;
    for (const wchar_t p : pattern) {
        std::vector<char> next(name.size() + 1, 0);
        if (p == L'*') {
            char any = 0;
            for (std::size_t j = 0; j <= name.size(); ++j) {
                any = static_cast<char>(any | matches[j]);
                next[j] = any;
            }
        } else {
            for (std::size_t j = 1; j <= name.size(); ++j) {
                next[j] = static_cast<char>(matches[j - 1] && (p == L'?' || p == name[j - 1]));
            }
        }
        matches.swap(next);
    }
    return matches[name.size()] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::wstring pattern = arcbridge::platform::fromUtf8(input.substr(0, split));
    const std::wstring name =
        split == std::string_view::npos ? std::wstring() : arcbridge::platform::fromUtf8(input.substr(split + 1));
    if (arcbridge::platform::matchesWildcard(pattern, name) != reference(pattern, name)) {
        fuzz::finding("the wildcard matcher disagrees with the reference");
    }
    return 0;
}
