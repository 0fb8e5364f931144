#include "bit7z/archive/linktarget.hpp"

#include <climits>

namespace bit7z::archive {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool hasDriveLetter(std::string_view target) {
    return target.size() >= 2 && target[1] == ':' &&
           ((target[0] >= 'A' && target[0] <= 'Z') || (target[0] >= 'a' && target[0] <= 'z'));
}

}  // namespace

bool isSafeLinkTarget(std::string_view target, std::size_t depth) {
    if (target.empty() || target.size() > PATH_MAX || isSeparator(target.front()) || hasDriveLetter(target) ||
        target.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t climbs = 0;
    bool named = false;
    while (!target.empty()) {
        std::size_t end = 0;
        while (end < target.size() && !isSeparator(target[end])) {
            ++end;
        }
        const std::string_view component = target.substr(0, end);
        if (component == "..") {
            if (named || ++climbs > depth) {
                return false;
            }
        } else if (!component.empty() && component != ".") {
            named = true;
        }
        target.remove_prefix(end == target.size() ? end : end + 1);
    }
    return true;
}

}  // namespace bit7z::archive
