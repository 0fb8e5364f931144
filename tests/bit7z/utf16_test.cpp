// The one conversion between our UTF-32 text and the engine's UTF-16 units.
#include "bit7z/engine/utf16.hpp"

#include <gtest/gtest.h>

namespace {

using bit7z::engine::fromUtf16;
using bit7z::engine::toUtf16;

TEST(Utf16, PairsOnTheWayOutWholeCharactersOnTheWayIn) {
    struct Case {
        std::wstring text;
        std::wstring units;
    };
    for (const Case& test : {Case{L"a\u00E9\u4E2D", L"a\u00E9\u4E2D"}, Case{L"g\U0001F600", L"g\xD83D\xDE00"},
                             Case{L"\U00010000\U0010FFFF", L"\xD800\xDC00\xDBFF\xDFFF"}, Case{L"", L""}}) {
        EXPECT_EQ(toUtf16(test.text), test.units);
        EXPECT_EQ(fromUtf16(test.units), test.text);
    }
}

TEST(Utf16, SurrogatesOutsideAPairBecomeTheReplacementCharacter) {
    EXPECT_EQ(fromUtf16(L"\xDE00x\xD83D"), L"\xFFFDx\xFFFD");
    EXPECT_EQ(fromUtf16(L"\xD83D\xD83D\xDE00"), L"\xFFFD\U0001F600");
    EXPECT_EQ(fromUtf16(std::wstring{L'a', static_cast<wchar_t>(0x4B4B614B)}), L"a\xFFFD");
    // Pairs a host gave pass out unchanged.
    EXPECT_EQ(toUtf16(L"\xD83D\xDE00"), L"\xD83D\xDE00");
}

}  // namespace
