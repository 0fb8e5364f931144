// The one pattern rule of every selection.
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Wildcard, StarAndQuestionMarkMatchWhateverTheNameHolds) {
    const struct {
        std::wstring pattern, name;
        bool matches;
    } cases[] = {
        {L"*.txt", L"docs\\a.txt", true},
        {L"a?c", L"abc", true},
        {L"a?c", L"ac", false},
        {L"*", L"", true},
        {L"", L"a", false},
        // A "*" in the name is matched like any other character, by a "*" of the pattern too.
        {L"*", L"*a", true},
        {L"a*", L"a*b", true},
        {L"*.txt", L"*x.txt", true},
        {L"*a*b", L"xaxxb", true},
        {L"*a*b", L"xaxx", false},
        // Brackets are characters of the name, never a set.
        {L"a[1].txt", L"a[1].txt", true},
        {L"a[1].txt", L"a1.txt", false},
        {L"[a-z]*", L"b.txt", false},
        {L"[a-z]*", L"[a-z]x", true},
        {L"docs\\*", L"docs\\sub\\a.txt", true},
        {L"?", L"\u00e9", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arcbridge::platform::matchesWildcard(c.pattern, c.name), c.matches)
            << std::string(c.pattern.begin(), c.pattern.end()) << " / " << std::string(c.name.begin(), c.name.end());
    }
}

}  // namespace
