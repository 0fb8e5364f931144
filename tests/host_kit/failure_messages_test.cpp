// Reports of the real library turned into words: each condition told by the library's query,
// the library's own texts never shown, the damaged entry named.
#include "host_kit_support.h"

#include <cerrno>

namespace hostkittest {
namespace {

using hostkit::Condition;

using FailureWords = KitTest;

TEST_F(FailureWords, ReportsOfTheLibraryBecomeSentences) {
    writeSample();
    fixtures::writeFile(dir / "notes.txt", "not an archive at all\n");
    const fs::path locked = sevenZip("locked.7z", {"-pright"});
    const fs::path damaged = sevenZip("damaged.zip", {"-mx=0"});
    damage(damaged, fixtures::readFile(dir / "sample/docs/b.txt"));

    struct Case {
        const char* name;
        fs::path archive;
        std::wstring password;
        Condition condition;
        std::string words;
    };
    const std::vector<Case> cases{
        {"text file", dir / "notes.txt", L"", Condition::NotAnArchive, "not an archive of any format the engine reads"},
        {"wrong password", locked, L"wrong", Condition::WrongPassword, "wrong password"},
        {"damaged entry", damaged, L"", Condition::Damaged, "the archive is damaged: sample/docs/b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        delegate.setUnCompressPassword(c.password);
        delegate.Extract(wide(c.archive), wide(dir / "out"));
        ASSERT_EQ(failures.size(), 1U);
        const bool given = !c.password.empty();
        EXPECT_EQ(hostkit::conditionOf(failures.front(), given), c.condition);
        EXPECT_EQ(hostkit::english(hostkit::sentenceFor(failures.front(), given)), c.words);
        EXPECT_EQ(failures.front().path, wide(c.archive));
    }
}

TEST_F(FailureWords, AnEncryptedListingWithoutPasswordSaysSo) {
    writeSample(1);
    const fs::path hidden = sevenZip("hidden.7z", {"-psecret", "-mhe=on"});
    delegate.SetFilePasswordCallback([](bool, const std::wstring&) { return std::wstring(); });
    EXPECT_FALSE(delegate.loopCheckHeadPassword(wide(hidden), &bit7z::BitFormat::SevenZip, L""));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(hostkit::conditionOf(failures.front(), false), Condition::PasswordNeeded);
    EXPECT_EQ(hostkit::english(hostkit::sentenceFor(failures.front(), false)),
              "the listing is encrypted, and no password was given");
}

// Failures the library says in its own words keep them, with the system's reason where a
// file-system failure's text lacks it.
TEST_F(FailureWords, OtherFailuresKeepTheirTextAndGainTheSystemsReason) {
    const struct {
        hostkit::Failure failure;
        std::string words;
    } cases[] = {
        {{ENOTDIR, L"Failed to create the output folder", L"/a.7z"},
         "Failed to create the output folder: Not a directory"},
        {{EACCES, L"Cannot rename the item: the new path is empty", L"/a.7z"},
         "Cannot rename the item: the new path is empty"},
        {{-1, L"Failed to extract the archive", L"/a.7z"}, "Failed to extract the archive"},
        {{-1, L"解压失败", L"/a.bz2"}, "the extraction failed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostkit::english(hostkit::sentenceFor(c.failure, false)), c.words);
    }
    EXPECT_EQ(hostkit::english(hostkit::noEntryMatches(L"a.c")), "no entry matches 'a.c'");
    EXPECT_EQ(hostkit::shownPath(L"docs\\a\xF05C"
                                 L"b.txt"),
              L"docs/a\\b.txt");
}

// The library's query over the reports its flows make, the password given or not.
TEST(FailureFacts, TellTheConditionAndTheEntryNamed) {
    using arcbridge::FailureCondition;
    const struct {
        std::int32_t code;
        std::wstring message;
        bool passwordGiven;
        FailureCondition condition;
        std::wstring entry;
    } cases[] = {
        {1, L"no handle", false, FailureCondition::PasswordNeeded, L""},
        {1, L"no handle", true, FailureCondition::WrongPassword, L""},
        {EPERM, L"Failed to open the archive", true, FailureCondition::WrongPassword, L""},
        {EPERM, L"Failed to open the archive", false, FailureCondition::Other, L""},
        {EIO, L"Failed to test the archive", true, FailureCondition::WrongPassword, L""},
        {ENOSPC, L"Failed to extract the archive", true, FailureCondition::Other, L""},
        {-1, L"Failed to extract the archive: unexpected end of data in e.txt", true, FailureCondition::Damaged,
         L"e.txt"},
        {EOPNOTSUPP, L"Link target outside the output folder: links/abs", false, FailureCondition::UnsafeLink,
         L"links/abs"},
        {-1, L"解压失败", false, FailureCondition::StagedFailure, L""},
        {-1, L"Cannot update the existing archive", false, FailureCondition::Other, L""},
    };
    for (const auto& c : cases) {
        const arcbridge::FailureFacts facts = arcbridge::failureFacts(c.code, c.message, c.passwordGiven);
        EXPECT_EQ(facts.condition, c.condition) << fixtures::narrow(c.message) << " " << c.passwordGiven;
        EXPECT_EQ(facts.entry, c.entry) << fixtures::narrow(c.message);
    }
}

}  // namespace
}  // namespace hostkittest
