#include "interactive/path_helpers.h"

#include "bit7z/archive/safepath.hpp"
#include "platform/folders.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"

std::wstring writtenFile(const std::wstring& folder, const std::wstring& entryPath, const std::wstring& archive) {
    const std::wstring path = entryPath.empty() ? bit7z::archive::unnamedItemName(archive) : entryPath;
    std::string relative;
    for (const std::string& component : bit7z::archive::safeComponents(path)) {
        relative += (relative.empty() ? "" : "/") + component;
    }
    return relative.empty() ? std::wstring() : folder + arcbridge::platform::fromUtf8(relative);
}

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
