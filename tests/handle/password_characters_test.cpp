// Passwords the engine could not take whole are refused; characters past U+FFFF reach the engine
// as UTF-16 surrogate pairs, as its own command-line tool hands them over, so an archive opens
// with the same password whichever tool protected it.
#include "handle_archive_listing.h"
#include "handle_support.h"

#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"

namespace {

using handle_tests::HostTest;

const std::wstring kNul(1, L'\0');
const std::wstring kPastLast(1, static_cast<wchar_t>(0x110041));  // folded onto "A" when unchecked

class PasswordCharacters : public HostTest {
protected:
    PasswordCharacters() { source = file("data.txt", fixtures::textData(5000)); }

    std::string readBack(const std::wstring& archive, const std::wstring& password) {
        facade.SetFilePasswordCallback([password](bool, const std::wstring&) { return password; });
        std::vector<unsigned char> bytes;
        facade.Extract(archive, bytes, 0);
        facade.clearParam();
        return std::string(bytes.begin(), bytes.end());
    }

    std::wstring source;
};

TEST_F(PasswordCharacters, CompressionRefusesWhatTheEngineWouldCutOrFold) {
    for (const std::wstring& password : {L"ab" + kNul + L"cdefgh", L"x" + kPastLast}) {
        recorder.calls.clear();
        facade.setCompressPassword(password, false);
        facade.Compress(source, wide("locked.7z"), BitOutFormat::SevenZip);
        ASSERT_EQ(exceptions().size(), 1U);
        EXPECT_NE(exceptions().front().find("Invalid password: it holds"), std::string::npos) << exceptions().front();
        EXPECT_FALSE(std::filesystem::exists(path("locked.7z")));
    }
}

TEST_F(PasswordCharacters, ExtractionRefusesThemStoredOrAnswered) {
    ASSERT_EQ(fixtures::sevenZip({"a", "-pab", path("locked.7z").string(), path("data.txt").string()}).status, 0);
    const std::wstring archive = wide("locked.7z");

    facade.setUnCompressPassword(L"ab" + kNul + L"cd");
    facade.Extract(archive, wide("out"));
    ASSERT_EQ(exceptions().size(), 1U);
    EXPECT_NE(exceptions().front().find("Invalid password: it holds U+0000"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("out/data.txt")));

    // An answer that is refused is not kept: the next extraction asks again.
    facade.clearParam();
    recorder.calls.clear();
    recorder.passwords = {L"ab" + kNul, L"ab"};
    facade.Extract(archive, wide("out"));
    EXPECT_EQ(exceptions().size(), 1U);
    facade.Extract(archive, wide("out"));
    EXPECT_EQ(recorder.count("password("), 2U);
    EXPECT_EQ(exceptions().size(), 1U);
    EXPECT_EQ(fixtures::readFile(path("out/data.txt")), fixtures::readFile(path("data.txt")));

    CFileManger catalogue(L"arcbridge-handle-tests");
    catalogue.setRunState(true);
    EXPECT_THROW(catalogue.Cread(archive, &bit7z::BitFormat::SevenZip, nullptr, 1, L"x" + kPastLast),
                 bit7z::BitException);
}

// The engine's tool, given "a😀" in a UTF-8 locale, protects an archive with the pair D83D DE00;
// the engine keys from 16-bit units, so one 32-bit U+1F600 would have keyed it with U+F600.
TEST_F(PasswordCharacters, CharactersPastTheBasicPlaneMatchTheEnginesTool) {
    const std::wstring single = L"a\U0001F600";
    const std::wstring pair = L"a\xD83D\xDE00";
    ASSERT_EQ(
        fixtures::sevenZip({"a", "-pa\xF0\x9F\x98\x80", path("tool.7z").string(), path("data.txt").string()}).status,
        0);
    const std::string content = fixtures::readFile(path("data.txt"));
    EXPECT_EQ(readBack(wide("tool.7z"), single), content);
    EXPECT_EQ(readBack(wide("tool.7z"), pair), content);
    EXPECT_EQ(readBack(wide("tool.7z"), L"a\xF600"), "");

    recorder.installOn(facade);
    recorder.calls.clear();
    facade.setCompressPassword(single, true);
    facade.Compress(source, wide("ours.7z"), BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty());
    EXPECT_TRUE(handle_tests::testArchive(path("ours.7z"), "a\xF0\x9F\x98\x80"));
}

}  // namespace
