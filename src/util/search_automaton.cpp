/*
 * Builds the fallback table once, then runs texts through next, which either extends the current
 * match or falls back to a shorter one. The object stays unchanged while searching; the caller
 * holds the state.
 */
#include "util/search_automaton.h"

SearchAutomaton::SearchAutomaton(std::wstring search) : search_(std::move(search)), fallback_(search_.size() + 1, 0) {
    for (std::size_t k = 1; k < search_.size(); ++k) {
        // next reads only entries up to fallback_[k], which are already filled. For "abab" the
        // table ends as 0, 0, 0, 1, 2.
        fallback_[k + 1] = next(fallback_[k], search_[k]);
    }
}

std::size_t SearchAutomaton::next(std::size_t state, wchar_t unit) const noexcept {
    while (state > 0 && search_[state] != unit) {
        state = fallback_[state];
    }
    return search_[state] == unit ? state + 1 : 0;
}

std::size_t SearchAutomaton::findEnd(std::wstring_view text, std::size_t from, std::size_t& state) const noexcept {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (state == 0) {
            // Only the first unit leaves state 0: skip to it at the speed of a plain search.
            at = text.find(search_[0], at);
            if (at == std::wstring_view::npos) {
                return std::wstring_view::npos;
            }
        }
        state = next(state, text[at]);
        if (state == search_.size()) {
            return at + 1;
        }
    }
    return std::wstring_view::npos;
}

std::size_t SearchAutomaton::stateAfter(std::wstring_view text) const noexcept {
    // A complete occurrence would stop findEnd early, hence the limit on the text's length.
    std::size_t state = 0;
    findEnd(text, 0, state);
    return state;
}

bool SearchAutomaton::occursIn(std::wstring_view text) const noexcept {
    std::size_t state = 0;
    return findEnd(text, 0, state) != std::wstring_view::npos;
}
