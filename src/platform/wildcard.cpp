#include "platform/wildcard.h"

namespace arcbridge::platform {

// Greedy matching with one backtrack point: linear in practice, never exponential.
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) noexcept {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::wstring_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        // "*" first: it is a wildcard even where the name holds a "*" of its own.
        if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::wstring_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace arcbridge::platform
