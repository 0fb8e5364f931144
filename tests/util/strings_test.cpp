#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"
#include "util/split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IsAllNum, AcceptsOnlyAsciiDigits) {
    const struct {
        std::wstring text;
        bool digits;
    } cases[] = {
        {L"", true},    {L"0123", true}, {L"12a", false},    {L"-1", false},
        {L" 1", false}, {L"1.5", false}, {L"\u0661", false},  // ARABIC-INDIC DIGIT ONE
        {L"9", true},   {L"/", false},   {L":", false},  // the neighbours of 0 and 9
    };
    CFileManger catalogue(L"strings");
    for (const auto& c : cases) {
        EXPECT_EQ(CFileManger::isAllNum_s(c.text), c.digits) << fixtures::narrow(c.text);
        EXPECT_EQ(catalogue.isAllNum(c.text), c.digits);
    }
}

// Occurrences are searched for again after each replacement: "aaab" with ab to b goes aab, ab, b,
// and "abab" with ab to ba goes baab, baba, bbaa. With ab to bbaa, "aab" would grow from 3 to 5 to
// 7 units and on, although bbaa does not contain ab, so only the original occurrence is replaced.
TEST(Replace, ReplacesUntilNoOccurrenceIsLeft) {
    const struct {
        std::wstring text, search, replacement, result;
    } cases[] = {
        {L"a/b/c", L"/", L"\\", L"a\\b\\c"},
        {L"//x//", L"/", L"\\", L"\\\\x\\\\"},
        {L"/a//", L"/", L"::", L"::a::::"},  // one code unit, a longer replacement
        // The replacement forms a new occurrence with the text before it.
        {L"aab", L"ab", L"b", L"b"},
        {L"aaab", L"ab", L"b", L"b"},
        {L"xabcbc", L"abc", L"a", L"xa"},
        {L"abc", L"abc", L"", L""},
        {L"no slash", L"/", L"\\", L"no slash"},
        {L"", L"/", L"\\", L""},
        // Not shorter, yet the rewriting ends: rescanned like any other.
        {L"aab", L"ab", L"ba", L"baa"},
        {L"abab", L"ab", L"ba", L"bbaa"},
        // Rewriting that would never end: each original occurrence once.
        {L"a.b.c", L".", L"..", L"a..b..c"},
        {L"ab", L"ab", L"xaby", L"xaby"},
        {L"aab", L"ab", L"bbaa", L"abbaa"},
        // No search text: nothing to find.
        {L"abc", L"", L"x", L"abc"},
    };
    CFileManger catalogue(L"strings");
    for (const auto& c : cases) {
        // The text is rewritten in place, so each form gets its own fresh copy; the return value
        // is 0 even when nothing was found.
        std::wstring viaStatic = c.text;
        EXPECT_EQ(CFileManger::Replace_s(viaStatic, c.search, c.replacement), 0);
        EXPECT_EQ(viaStatic, c.result) << fixtures::narrow(c.text) << " / " << fixtures::narrow(c.search);
        std::wstring viaMember = c.text;
        EXPECT_EQ(catalogue.Replace(viaMember, c.search, c.replacement), 0);
        EXPECT_EQ(viaMember, c.result);
    }
}

TEST(StartsAndEndsWith, CompareWholePrefixAndSuffix) {
    const struct {
        std::wstring text, part;
        int starts, ends;
    } cases[] = {
        {L"archive.7z", L"arch", 1, 0},
        {L"archive.zip", L".zip", 0, 1},
        {L"ab", L"abc", 0, 0},
        {L"a", L"ab", 0, 0},
        {L"abc", L"", 1, 1},
        {L"", L"", 1, 1},
        {L"abab", L"ab", 1, 1},  // found first elsewhere than the end
        {L"xabab", L"ab", 0, 1},
        {L"ab", L"ab", 1, 1},
        {L"Arch", L"arch", 0, 0},  // letter case counts
    };
    CFileManger catalogue(L"strings");
    for (const auto& c : cases) {
        EXPECT_EQ(CFileManger::startsWith_s(c.text, c.part), c.starts);
        EXPECT_EQ(catalogue.startsWith(c.text, c.part), c.starts);
        EXPECT_EQ(CFileManger::endsWith_s(c.text, c.part), c.ends);
        EXPECT_EQ(catalogue.endsWith(c.text, c.part), c.ends);
    }
}

TEST(SplitText, KeepsEmptyPartsAndGivesOneMoreThanDelimiters) {
    using Parts = std::vector<std::wstring>;
    const struct {
        std::wstring text, delimiter;
        Parts parts;
    } cases[] = {
        {L"a\\b\\c", L"\\", {L"a", L"b", L"c"}},
        {L"", L"\\", {L""}},
        {L"\\a", L"\\", {L"", L"a"}},
        {L"a\\\\b", L"\\", {L"a", L"", L"b"}},
        {L"a\\", L"\\", {L"a", L""}},
        {L"a::b:::c", L"::", {L"a", L"b", L":c"}},  // left to right, no overlaps
        {L"abc", L"", {L"abc"}},  // no delimiter: the text whole
        {L"", L"", {L""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitText(c.text, c.delimiter), c.parts);
    }
}

}  // namespace
