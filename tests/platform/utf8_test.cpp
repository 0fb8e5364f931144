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

// Bytes that are not UTF-8 come back as the engine's escapes, one per byte, and go back to the
// same bytes: a file-system name that is not UTF-8 survives the trip through a wide string.
TEST(Utf8, InvalidInputIsEscapedBytePerByteAndComesBack) {
    struct Case {
        std::string input;
        std::wstring expected;
    } cases[] = {
        {"\x80", L"\xEF80"},  // lone continuation byte
        {"a\xFF"
         "b",
         L"a\xEFFF"
         L"b"},  // byte that never occurs
        {"\xC0\x80", L"\xEFC0\xEF80"},  // overlong NUL
        {"\xE0\x80\x80", L"\xEFE0\xEF80\xEF80"},  // overlong three-byte form
        {"\xED\xA0\x80", L"\xEFED\xEFA0\xEF80"},  // encoded surrogate
        {"\xF4\x90\x80\x80", L"\xEFF4\xEF90\xEF80\xEF80"},  // past U+10FFFF
        {"\xE4\xB8", L"\xEFE4\xEFB8"},  // truncated at the end
        {"\xE4\xB8"
         "a",
         L"\xEFE4\xEFB8"
         L"a"},  // truncated, then a valid byte
        {"\xF0\x9F\x98"
         "\xC3\xA9",
         L"\xEFF0\xEF9F\xEF98\u00E9"},  // truncated, then a valid sequence
        {"\xEE\xBE\x80", L"\xEFEE\xEFBE\xEF80"},  // U+EF80 itself, written as UTF-8
        {"\xEE\xBD\xBF", L"\xEF7F"},  // just below the escape range: a character
        {"lat\xE9\xE8", L"lat\xEFE9\xEFE8"},  // Latin-1 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fromUtf8(c.input), c.expected) << testing::PrintToString(c.input);
        EXPECT_EQ(platform::toUtf8(platform::fromUtf8(c.input)), c.input) << testing::PrintToString(c.input);
    }
}

TEST(Utf8, UnencodableCodePointsBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    for (std::uint32_t code : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(platform::toUtf8(L"x" + std::wstring(1, static_cast<wchar_t>(code)) + L"x"), "x" + replacement + "x")
            << std::hex << code;
    }
}
