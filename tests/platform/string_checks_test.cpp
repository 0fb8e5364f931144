// What keeps a host's string from naming a file or being a password.
#include "platform/string_checks.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace platform = arcbridge::platform;

namespace {

std::wstring with(const wchar_t* before, std::uint32_t code, const wchar_t* after) {
    return before + std::wstring(1, static_cast<wchar_t>(code)) + after;
}

TEST(StringChecks, PathsHoldOnlyCharactersThatUtf8KeepsWhole) {
    // An empty fault means that the path is accepted. The limits are tested on both sides:
    // 0x10FFFF passes and 0x110000 fails. 0xFFFFFFFF becomes negative where wchar_t is signed, yet
    // must be reported as U+FFFFFFFF.
    struct Case {
        std::wstring path;
        std::string fault;
    } cases[] = {
        {L"/home/me/docs", ""},
        {with(L"/x/", 0xEF80, L""), ""},  // private use is a character
        {with(L"/x/", 0x10FFFF, L""), ""},
        {L"", ""},
        {with(L"/home/me/docs", 0, L"tail"), "Invalid output folder: it holds U+0000, which would cut it short"},
        {with(L"a", 0xD800, L"b"), "Invalid output folder: it holds U+D800, which is not a character"},
        {with(L"a", 0xDFFF, L""), "Invalid output folder: it holds U+DFFF, which is not a character"},
        {with(L"", 0x110000, L""), "Invalid output folder: it holds U+110000, which is not a character"},
        {with(L"", 0xFFFFFFFF, L""), "Invalid output folder: it holds U+FFFFFFFF, which is not a character"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pathFault(c.path, "output folder"), c.fault) << platform::toUtf8(c.path);
    }
}

TEST(StringChecks, PasswordsMayHoldSurrogatesButNotNulOrValuesPastTheLastCharacter) {
    EXPECT_EQ(platform::passwordFault(L"secret"), "");
    EXPECT_EQ(platform::passwordFault(L"a\xD83D\xDE00"), "");
    EXPECT_EQ(platform::passwordFault(L"a\U0001F600"), "");
    EXPECT_EQ(platform::passwordFault(with(L"ab", 0, L"cdefgh")),
              "Invalid password: it holds U+0000, which would cut it short");
    const std::string past = platform::passwordFault(with(L"", 0x110041, L""));
    EXPECT_EQ(past, "Invalid password: it holds a value past U+10FFFF, which is not a character");
    EXPECT_EQ(past.find("110041"), std::string::npos);
}

// The last line of defence below the checks: a converted path never ends where the wide one
// does not.
TEST(StringChecks, Utf8ConversionNeverCutsAtNul) {
    const std::string converted = platform::toUtf8(with(L"docs", 0, L"tail"));
    // The three bytes EF BF BD encode U+FFFD, which takes the place of the NUL, so text after it
    // survives for C functions that stop at a zero byte.
    EXPECT_EQ(converted, "docs\xEF\xBF\xBDtail");
    EXPECT_EQ(converted.find('\0'), std::string::npos);
}

}  // namespace
