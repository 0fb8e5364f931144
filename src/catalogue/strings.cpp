// The catalogue's string helpers; each member form gives exactly its static form's result.
#include "catalogue/CFileManger.h"
#include "util/search_automaton.h"
#include "util/split.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t npos = std::wstring::npos;
// Replacements allowed for each unit of the text before a rewriting that does not shrink it is
// taken for one that may not end.
constexpr std::size_t kStepsPerUnit = 16;

// Every occurrence of the text as it was, left to right, the first of them (ending at
// firstEnd) at first; inserted text is not searched.
void replaceEachOnce(std::wstring& text, std::size_t firstEnd, const SearchAutomaton& search,
                     const std::wstring& replacement) {
    std::wstring result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t end = firstEnd; end != npos;) {
        result.append(text, start, end - search.length() - start).append(replacement);
        start = end;
        std::size_t state = 0;
        end = search.findEnd(text, start, state);
    }
    result.append(text, start);
    text = std::move(result);
}

// The first occurrence again and again until none is left, computed in one pass: the output is
// a stack that holds no occurrence, so the next first occurrence of the whole text ends in what
// is still to be read, and only the stack's last m-1 units can begin it. Each occurrence is
// taken off the stack and its replacement is read next, in front of the rest. False, with out
// half written, when the rewriting needs more than maxSteps replacements or the text has grown
// past maxLength before one of them.
bool replaceUntilGone(const std::wstring& text, std::size_t firstEnd, const SearchAutomaton& search,
                      const std::wstring& replacement, std::size_t maxSteps, std::size_t maxLength, std::wstring& out) {
    const std::size_t m = search.length();
    const std::size_t growth = replacement.size() >= m ? replacement.size() - m : 0;
    out.reserve(text.size());
    out.assign(text, 0, firstEnd);
    std::size_t at = firstEnd;  // the next unit of the text
    // Replacements still to be read, the innermost last: the offset of each one's next unit.
    std::vector<std::size_t> pending;
    std::size_t state = 0;  // of the automaton over the stack; set again after each replacement
    // Reads source from offset on until an occurrence ends on top of the stack.
    const auto readUntilOccurrence = [&](std::wstring_view source, std::size_t& offset) {
        const std::size_t end = search.findEnd(source, offset, state);
        const std::size_t stop = end == npos ? source.size() : end;
        out.append(source.substr(offset, stop - offset));
        offset = stop;
        return end != npos;
    };
    for (std::size_t steps = 0;; ++steps) {
        if (steps == maxSteps || text.size() + steps * growth > maxLength) {
            return false;
        }
        out.resize(out.size() - m);
        pending.push_back(0);
        state = search.stateAfter(std::wstring_view(out).substr(out.size() - std::min(out.size(), m - 1)));
        bool found = false;
        while (!found && !pending.empty()) {
            found = readUntilOccurrence(replacement, pending.back());
            if (pending.back() == replacement.size()) {
                pending.pop_back();
            }
        }
        if (!found && !readUntilOccurrence(text, at)) {
            return true;
        }
    }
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
    const SearchAutomaton automaton(std::move(search));
    std::size_t state = 0;
    const std::size_t firstEnd = automaton.findEnd(text, 0, state);
    if (firstEnd == npos) {
        return 0;  // most texts: nothing to copy or rewrite
    }
    // A one-unit search text is never formed anew by a replacement that lacks it, so rescanning
    // replaces exactly the original occurrences, as one pass does; a replacement that holds the
    // search text would be rewritten forever.
    if (automaton.length() == 1 || automaton.occursIn(replacement)) {
        replaceEachOnce(text, firstEnd, automaton, replacement);
        return 0;
    }
    // A shrinking replacement ends by itself; one that is not shorter may rewrite forever.
    const std::size_t units = text.size() + 1;
    const bool shrinks = replacement.size() < automaton.length();
    const std::size_t maxSteps = shrinks ? npos : units * std::min(units, kStepsPerUnit);
    const std::size_t maxLength = shrinks ? npos : units * (replacement.size() + 1);
    std::wstring rewritten;
    if (replaceUntilGone(text, firstEnd, automaton, replacement, maxSteps, maxLength, rewritten)) {
        text = std::move(rewritten);
    } else {
        replaceEachOnce(text, firstEnd, automaton, replacement);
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
