// Finding one search text in texts read left to right, a code unit at a time, in linear time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Knuth-Morris-Pratt matching. The state after reading some text is the length of the longest
// end of it that begins the search text, so an occurrence ends where the state reaches
// length(). A unit costs amortised constant time, also for a reader that goes back to an
// earlier state: going back never raises the state.
class SearchAutomaton {
public:
    // search is not empty.
    explicit SearchAutomaton(std::wstring search);

    std::size_t length() const noexcept { return search_.size(); }

    // Reads text from position from on, starting in state (below length()). Returns the end of
    // the first occurrence completed there, with state length(); npos when none is, with state
    // the one after the whole text.
    //   search "ab": findEnd("xaab", 0, 0) => 4;  findEnd("b", 0, 1) => 1;  findEnd("xa", 0, 0) => npos, state 1
    std::size_t findEnd(std::wstring_view text, std::size_t from, std::size_t& state) const noexcept;

    // The state after reading text from state 0; text is shorter than the search text.
    std::size_t stateAfter(std::wstring_view text) const noexcept;

    // True when text holds the search text.
    bool occursIn(std::wstring_view text) const noexcept;

private:
    std::size_t next(std::size_t state, wchar_t unit) const noexcept;

    std::wstring search_;
    // fallback_[k]: the longest proper end of the search text's first k units that begins it.
    std::vector<std::size_t> fallback_;
};
