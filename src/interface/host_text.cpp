#include "host_text.h"

#include "../platform/numbered_name.h"
#include "../platform/secret_text.h"
#include "../platform/utf8.h"
#include "../platform/wildcard.h"

namespace arcbridge {

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept {
    return platform::matchesWildcard(pattern, name);
}

bool isEscapedByte(wchar_t c) noexcept { return platform::isEscapedByte(c); }

std::string toUtf8(std::wstring_view text) { return platform::toUtf8(text); }

std::wstring fromUtf8(std::string_view text) { return platform::fromUtf8(text); }

std::wstring numberedName(std::wstring_view name, unsigned number) {
    return platform::fromUtf8(platform::numberedName(platform::toUtf8(name), number));
}

void wipeSecret(std::wstring& text) noexcept { platform::wipe(text); }

}  // namespace arcbridge
