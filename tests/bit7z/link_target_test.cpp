// The rule that decides which symbolic links an extraction makes: the target is the archive's
// text, so each case is one an archive can hold.
#include "bit7z/archive/linktarget.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(LinkTarget, OnlyTargetsThatStayBelowTheOutputFolderAreSafe) {
    using namespace std::string_literals;
    const struct {
        std::string target;
        std::size_t depth;
        bool safe;
    } cases[] = {
        {"d/f.txt", 0, true},
        {"f.txt", 0, true},
        {".", 0, true},
        {"./d/./f", 0, true},
        {"../f", 1, true},
        {"./../f", 1, true},
        {"../../a/b", 2, true},
        {"dir/", 0, true},
        {"a\\b", 0, true},
        {"..", 1, true},
        {"../f", 0, false},
        {"..", 0, false},
        {"../../f", 1, false},
        {"a/../../x", 3, false},
        {"sub/../x", 3, false},
        {"..\\..\\x", 1, false},
        {"a\\..\\x", 2, false},
        {"", 2, false},
        {"/etc/passwd", 2, false},
        {"\\x", 2, false},
        {"\\\\server\\share", 2, false},
        {"C:x", 2, false},
        {"c:/x", 2, false},
        {"a\0b"s, 2, false},
        {std::string(PATH_MAX, 'a'), 0, true},
        {std::string(PATH_MAX + 1, 'a'), 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bit7z::archive::isSafeLinkTarget(c.target, c.depth), c.safe) << c.target << " at depth " << c.depth;
    }
}

}  // namespace
