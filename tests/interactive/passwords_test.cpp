#include "interactive_support.h"

#include "bit7z/bitexception.hpp"

#include <gtest/gtest.h>

namespace {

using interactive_test::Session;
using testing::ElementsAre;
using testing::ElementsAreArray;

const interactive_test::Files kFiles{{"a.txt", "alpha"}, {"b.txt", "bravo"}};

struct HeaderCase {
    const char* title;
    std::vector<std::wstring> answers;
    bool expectedResult;
    std::vector<std::string> expectedCalls;  // "@" stands for the archive path
};

class HeaderPasswordTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderPasswordTest, AsksUntilTheHeadersOpenOrNoPasswordComes) {
    const HeaderCase& c = GetParam();
    fixtures::TempDir dir;
    // With -mhe=on the file list is encrypted too, so the archive cannot even be listed without
    // the password.
    const auto archive = interactive_test::sevenZipArchive(dir.path(), "h.7z", kFiles, {"-pSECRET", "-mhe=on"});
    Session s;
    s.recorder.passwords.assign(c.answers.begin(), c.answers.end());

    // The last argument is the text shown with the first request; later requests show the rejected
    // answer in its place.
    EXPECT_EQ(s.handle.loopCheckHeadPassword(fixtures::wide(archive.string()), &bit7z::BitFormat::SevenZip, L"hint"),
              c.expectedResult);

    std::vector<std::string> expected;
    for (auto call : c.expectedCalls) {
        // The temporary path is known only at run time, so the table holds "@" and the real path
        // is put in here.
        if (auto at = call.find('@'); at != std::string::npos) {
            call.replace(at, 1, archive.string());
        }
        expected.push_back(call);
    }
    EXPECT_THAT(s.recorder.calls, ElementsAreArray(expected));
    // A rejected answer must not stay behind: after "wrong" and then an empty answer the stored
    // password is empty again.
    EXPECT_EQ(s.handle.extractPassword, c.expectedResult ? L"SECRET" : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HeaderPasswordTest,
    testing::Values(HeaderCase{"RightAtOnce", {L"SECRET"}, true, {"password(true,hint)"}},
                    // The second request shows the host the answer that was just rejected.
                    HeaderCase{
                        "WrongThenRight", {L"wrong", L"SECRET"}, true, {"password(true,hint)", "password(true,wrong)"}},
                    HeaderCase{"WrongThenEmpty",
                               {L"wrong", L""},
                               false,
                               {"password(true,hint)", "password(true,wrong)", "exception(1,no handle,@)"}},
                    HeaderCase{"ManyWrongThenRight",
                               {L"w1", L"w2", L"w3", L"w4", L"SECRET"},
                               true,
                               {"password(true,hint)", "password(true,w1)", "password(true,w2)", "password(true,w3)",
                                "password(true,w4)"}}),
    [](const auto& row) { return row.param.title; });

// Without -mhe=on only the contents are encrypted and the headers can be read. True therefore
// means that the archive opens, not that its entries can be decrypted.
TEST(HeaderPassword, PlainHeadersOpenWithoutARequestEvenWithEncryptedEntries) {
    fixtures::TempDir dir;
    const auto archive = interactive_test::sevenZipArchive(dir.path(), "e.7z", kFiles, {"-pSECRET"});
    Session s;
    s.recorder.passwords = {L"SECRET"};

    EXPECT_TRUE(s.handle.loopCheckHeadPassword(fixtures::wide(archive.string()), &bit7z::BitFormat::SevenZip, L""));
    EXPECT_THAT(s.recorder.calls, ElementsAre());
    EXPECT_EQ(s.handle.extractPassword, L"");
}

TEST(HeaderPassword, MissingArchiveIsReportedWithItsErrorNumberAndNoRequest) {
    fixtures::TempDir dir;
    const std::wstring missing = dir.wide("missing.7z");
    Session s;

    // What the failed open itself raises, for the expected report.
    std::string expected;
    // The number and the text come from the library, so the expected report is built from a real
    // failure instead of being written out.
    try {
        s.handle.CheckFileHeadPassword(missing, &bit7z::BitFormat::SevenZip, L"");
        FAIL() << "a missing archive opened";
    } catch (const bit7z::BitException& error) {
        expected = "exception(" + std::to_string(FileBit7zHandle::ErrorNumber(error)) + "," + error.what() + "," +
                   fixtures::narrow(missing) + ")";
    }
    // Drops whatever the single check recorded, so that the comparison sees the loop's calls
    // alone.
    s.recorder.calls.clear();

    EXPECT_FALSE(s.handle.loopCheckHeadPassword(missing, &bit7z::BitFormat::SevenZip, L""));
    EXPECT_THAT(s.recorder.calls, ElementsAre(expected));
}

TEST(HeaderPassword, FailureWithoutExceptionCallbackIsStillFalse) {
    fixtures::TempDir dir;
    Session s;
    // With no callback to report to, the failure has to show in the return value alone.
    s.handle.SetExceptionCallback(nullptr);

    EXPECT_FALSE(s.handle.loopCheckHeadPassword(dir.wide("missing.7z"), &bit7z::BitFormat::SevenZip, L""));
    EXPECT_THAT(s.recorder.calls, ElementsAre());
}

TEST(HeaderPassword, SingleCheckUsesTheStoredPasswordOnlyThroughTheCallback) {
    fixtures::TempDir dir;
    const std::wstring archive =
        fixtures::wide(interactive_test::sevenZipArchive(dir.path(), "h.7z", kFiles, {"-pSECRET", "-mhe=on"}).string());

    Session withCallback;
    withCallback.handle.extractPassword = L"SECRET";
    EXPECT_NO_THROW(withCallback.handle.CheckFileHeadPassword(archive, &bit7z::BitFormat::SevenZip, L""));
    EXPECT_THAT(withCallback.recorder.calls, ElementsAre());
    EXPECT_TRUE(withCallback.handle.passwordAsked);

    Session withoutCallback;
    withoutCallback.handle.SetFilePasswordCallback(nullptr);
    withoutCallback.handle.extractPassword = L"SECRET";
    EXPECT_THROW(withoutCallback.handle.CheckFileHeadPassword(archive, &bit7z::BitFormat::SevenZip, L""),
                 bit7z::BitException);
}

TEST(HeaderPassword, NullFormatFailsLikeAnArchiveThatDoesNotOpen) {
    fixtures::TempDir dir;
    const std::wstring archive = fixtures::wide(interactive_test::sevenZipArchive(dir.path(), "p.7z", kFiles).string());
    Session s;

    EXPECT_THROW(s.handle.CheckFileHeadPassword(archive, nullptr, L""), bit7z::BitException);
    EXPECT_FALSE(s.handle.loopCheckHeadPassword(archive, nullptr, L""));
    EXPECT_EQ(s.recorder.count("exception("), 1U);
}

// The result is true even for a path that does not exist and for empty strings, and no callback
// runs; callers learn nothing about the password from it.
TEST(VerifyArchivePassword, AcceptsAnythingWithoutLookingAtIt) {
    Session s;
    EXPECT_TRUE(s.handle.VerifyArchivePassword(L"/no/such/archive.7z", L"whatever"));
    EXPECT_TRUE(s.handle.VerifyArchivePassword(L"", L""));
    EXPECT_THAT(s.recorder.calls, ElementsAre());
}

}  // namespace
