/*
 * Cuts the text at each match and resumes just past it: "a,,b" at "," gives "a", "" and "b".
 */
#include "util/split.h"

std::vector<std::wstring> splitText(const std::wstring& text, const std::wstring& delimiter) {
    // An empty match would never move start forward.
    if (delimiter.empty()) {
        return {text};
    }
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(delimiter); at != std::wstring::npos; at = text.find(delimiter, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}
