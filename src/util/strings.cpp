// The catalogue's string helpers; each member form gives exactly its static form's result.
#include "catalogue/CFileManger.h"
#include "util/split.h"

namespace {

// Every occurrence of the text as it was, left to right, the first of them at first;
// inserted text is not searched.
void replaceEachOnce(std::wstring& text, std::size_t first, const std::wstring& search,
                     const std::wstring& replacement) {
    std::wstring result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = first; at != std::wstring::npos; at = text.find(search, start)) {
        result.append(text, start, at - start).append(replacement);
        start = at + search.size();
    }
    result.append(text, start);
    text = std::move(result);
}

// The first occurrence again and again until none is left. The text before a replaced
// occurrence held none, so a new first occurrence must overlap the inserted text and the
// search can resume just before it. Returns false, with the text half rewritten, once the
// rewriting has taken more steps or grown longer than any ending rewrite of this text needs in
// practice: a replacement that is not shorter than the search text can rewrite forever.
bool replaceUntilGone(std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    const std::size_t original = text.size() + 1;
    const bool shrinks = replacement.size() < search.size();
    const std::size_t maxSteps = original * original;
    const std::size_t maxLength = original * (replacement.size() + 1);
    std::size_t from = 0;
    std::size_t steps = 0;
    for (std::size_t at = text.find(search); at != std::wstring::npos; at = text.find(search, from)) {
        if (!shrinks && (++steps > maxSteps || text.size() > maxLength)) {
            return false;
        }
        text.replace(at, search.size(), replacement);
        from = at >= search.size() - 1 ? at - (search.size() - 1) : 0;
    }
    return true;
}

}  // namespace

bool CFileManger::isAllNum_s(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') {
            return false;
        }
    }
    return true;
}

bool CFileManger::isAllNum(const std::wstring& text) { return isAllNum_s(text); }

int CFileManger::Replace_s(std::wstring& text, std::wstring search, std::wstring replacement) {
    if (search.empty()) {
        return 0;
    }
    const std::size_t first = text.find(search);
    if (first == std::wstring::npos) {
        return 0;  // most catalogue paths: nothing to copy or rewrite
    }
    // A one-unit search text is never formed anew by a replacement that lacks it, so rescanning
    // replaces exactly the original occurrences, as one pass does.
    if (search.size() == 1 || replacement.find(search) != std::wstring::npos) {
        replaceEachOnce(text, first, search, replacement);
        return 0;
    }
    std::wstring rewritten = text;
    if (replaceUntilGone(rewritten, search, replacement)) {
        text = std::move(rewritten);
    } else {
        replaceEachOnce(text, first, search, replacement);
    }
    return 0;
}

int CFileManger::Replace(std::wstring& text, std::wstring search, std::wstring replacement) {
    return Replace_s(text, std::move(search), std::move(replacement));
}

int CFileManger::startsWith_s(std::wstring text, std::wstring prefix) { return text.starts_with(prefix) ? 1 : 0; }

int CFileManger::startsWith(std::wstring text, std::wstring prefix) {
    return startsWith_s(std::move(text), std::move(prefix));
}

int CFileManger::endsWith_s(std::wstring text, std::wstring suffix) { return text.ends_with(suffix) ? 1 : 0; }

int CFileManger::endsWith(std::wstring text, std::wstring suffix) {
    return endsWith_s(std::move(text), std::move(suffix));
}

std::vector<std::wstring> CFileManger::ws_split(const std::wstring& text, const std::wstring& delimiter) {
    return splitText(text, delimiter);
}
