#include "platform/path_helpers.h"

#include "platform/folders.h"
#include "platform/path_parts.h"

std::wstring commonAppDataFolder() {
    return arcbridge::platform::withTrailingSlash(arcbridge::platform::cacheFolder());
}

std::wstring trimChars(std::wstring text, std::wstring set) {
    if (text.empty() || set.empty()) {
        return text;
    }
    std::size_t first = text.find_first_not_of(set);
    if (first == std::wstring::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

std::wstring trimBlanks(std::wstring text) {
    if (text.empty()) {
        return text;
    }
    // One kind per pass, in this order: a blank hidden behind another kind survives.
    for (const wchar_t* blank : {L" ", L"\t", L"\r", L"\n"}) {
        text = trimChars(std::move(text), blank);
    }
    return text;
}
