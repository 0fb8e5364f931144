#include "interactive/path_helpers.h"

#include "platform/folders.h"

std::wstring fileBaseName(std::wstring path) {
    std::size_t separator = path.rfind(L'/');
    std::wstring name = separator == std::wstring::npos ? std::move(path) : path.substr(separator + 1);
    // The last dot counts even at the front, so ".bz2" gives an empty name.
    std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) {
        name.erase(dot);
    }
    return name;
}

std::wstring commonAppDataFolder() {
    std::wstring folder = arcbridge::platform::cacheFolder();
    if (folder.empty() || folder.back() != L'/') {
        folder.push_back(L'/');
    }
    return folder;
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
    // A first match guarantees a last one: "  ab " trimmed of spaces has first 2 and last 3, so 2
    // characters are kept.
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
