// Replace_s against the plain rescan it stands for: search from the start again after every
// replacement, with the same limits and the same fallback.
#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

std::wstring eachOnce(const std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    std::wstring result;
    std::size_t start = 0;
    for (std::size_t at = text.find(search); at != std::wstring::npos; at = text.find(search, start)) {
        result.append(text, start, at - start).append(replacement);
        start = at + search.size();
    }
    return result.append(text, start);
}

// The definition, step by step; maxSteps as documented: (n+1)min(n+1, 16).
std::wstring rescanned(const std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
    if (search.empty()) {
        return text;
    }
    if (replacement.find(search) != std::wstring::npos) {
        return eachOnce(text, search, replacement);
    }
    const std::size_t units = text.size() + 1;
    const std::size_t maxSteps = units * std::min<std::size_t>(units, 16);
    const std::size_t maxLength = units * (replacement.size() + 1);
    const bool limited = replacement.size() >= search.size();
    std::wstring rewritten = text;
    std::size_t steps = 0;
    for (std::size_t at = rewritten.find(search); at != std::wstring::npos; at = rewritten.find(search)) {
        if (limited && (++steps > maxSteps || rewritten.size() > maxLength)) {
            return eachOnce(text, search, replacement);
        }
        rewritten.replace(at, search.size(), replacement);
    }
    return rewritten;
}

std::wstring randomText(std::mt19937& generator, std::size_t maxLength, const std::wstring& alphabet) {
    std::wstring text(std::uniform_int_distribution<std::size_t>(0, maxLength)(generator), L' ');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (wchar_t& unit : text) {
        unit = alphabet[pick(generator)];
    }
    return text;
}

std::wstring replaced(std::wstring text, const std::wstring& search, const std::wstring& replacement) {
    CFileManger::Replace_s(text, search, replacement);
    return text;
}

// Small texts over two or three letters, so that occurrences overlap, cascade and recur; the
// longer ones reach the 16(n+1) step limit (ab -> ba sorts, in quadratically many steps).
TEST(ReplaceRescan, GivesTheRescanResultOnRandomSmallTexts) {
    std::mt19937 generator(20261224);
    for (int round = 0; round < 200000; ++round) {
        const std::wstring alphabet = round % 3 == 0 ? L"abc" : L"ab";
        // One round in ten: a longer text and a replacement as long as the search text, the
        // kind that rewrites for long without growing.
        const bool sorting = round % 10 == 0;
        const std::wstring text = randomText(generator, sorting ? 200 : 14, alphabet);
        const std::wstring search = randomText(generator, 4, alphabet);
        std::wstring replacement = randomText(generator, 5, alphabet);
        if (sorting) {
            replacement = randomText(generator, 0, alphabet) + search;
            std::shuffle(replacement.begin(), replacement.end(), generator);
        }
        const std::wstring expected = rescanned(text, search, replacement);
        ASSERT_EQ(replaced(text, search, replacement), expected)
            << fixtures::narrow(text) << " / " << fixtures::narrow(search) << " -> " << fixtures::narrow(replacement);
    }
}

// Inputs on which the rescan took minutes to days.
TEST(ReplaceRescan, LargeTextsEndAtOnce) {
    constexpr std::size_t kHalf = 1'000'000;
    const std::wstring nested = std::wstring(kHalf, L'a') + std::wstring(kHalf, L'b');
    // Each replacement forms the next occurrence: a million cascading steps.
    EXPECT_EQ(replaced(nested, L"ab", L""), L"");
    EXPECT_EQ(replaced(nested + L"c", L"ab", L"b"), L"b" + std::wstring(kHalf - 1, L'b') + L"c");
    // Sorting a million units needs 10^12 steps: past the limit, each original occurrence once.
    EXPECT_EQ(replaced(nested, L"ab", L"ba"), std::wstring(kHalf - 1, L'a') + L"ba" + std::wstring(kHalf - 1, L'b'));
    // A long search text that almost occurs everywhere.
    const std::wstring search = std::wstring(999, L'a') + L'b';
    EXPECT_EQ(replaced(std::wstring(2 * kHalf, L'a'), search, L""), std::wstring(2 * kHalf, L'a'));
    EXPECT_EQ(replaced(std::wstring(2 * kHalf, L'a') + L'b', search, L"a"), std::wstring(2 * kHalf - 998, L'a'));
}

}  // namespace
