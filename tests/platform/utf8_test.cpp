/*
 * Checks the conversion between wide text and UTF-8 in both directions. Valid text must survive
 * unchanged, while anything that can't be decoded or encoded turns into U+FFFD instead of raising
 * an error.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace platform = arcbridge::platform;

TEST(Utf8, RoundTripsEveryEncodedLength) {
    // The characters take 1, 2, 3, 4 and 1 bytes, 11 in all.
    const std::wstring text = L"a\u00E9\u4E2D\U0001F600z";
    const std::string utf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
    EXPECT_EQ(platform::toUtf8(text), utf8);
    EXPECT_EQ(platform::fromUtf8(utf8), text);
    // The explicit length 3 keeps the NUL inside the text. Only decoding is checked here, because
    // toUtf8 replaces a NUL.
    EXPECT_EQ(platform::fromUtf8(std::string("a\0b", 3)), std::wstring(L"a\0b", 3));
    EXPECT_EQ(platform::fromUtf8("\xF4\x8F\xBF\xBF"), std::wstring(1, static_cast<wchar_t>(0x10FFFF)));
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
    // A sequence that starts well and breaks off gives one replacement: E4 B8 becomes a single
    // U+FFFD. Where the second byte can't follow the first, each byte counts alone, so E0 80 80
    // gives three.
    struct Case {
        std::string input;
        std::wstring expected;
    } cases[] = {
        {"\x80", L"\uFFFD"},                              // lone continuation byte
        {"a\xFF" "b", L"a\uFFFD" L"b"},                   // byte that never occurs
        {"\xC0\x80", L"\uFFFD\uFFFD"},                    // overlong NUL
        {"\xE0\x80\x80", L"\uFFFD\uFFFD\uFFFD"},          // overlong three-byte form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},          // encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\xE4\xB8", L"\uFFFD"},                          // truncated at the end
        {"\xE4\xB8" "a", L"\uFFFD" L"a"},                 // truncated, then a valid byte
        {"\xF0\x9F\x98" "\xC3\xA9", L"\uFFFD\u00E9"},     // truncated, then a valid sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fromUtf8(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

TEST(Utf8, UnencodableCodePointsBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    for (std::uint32_t code : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(platform::toUtf8(L"x" + std::wstring(1, static_cast<wchar_t>(code)) + L"x"), "x" + replacement + "x")
            << std::hex << code;
    }
}
