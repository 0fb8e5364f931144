#include "interactive_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using Snapshot = std::vector<std::pair<std::string, std::string>>;
using testing::ElementsAre;
using testing::IsEmpty;

// The same strings go into the archive and into the expected snapshots, so a file decoded with a
// wrong key or cut short fails the comparison.
const std::string kAlpha = fixtures::textData(20000, 1);
const std::string kBravo = fixtures::textData(3000, 2);

class EncryptedEntries : public interactive_test::InteractiveTest {
protected:
    // Takes extra by value so the password switch can be put in front of the caller's: {"-mx=0"}
    // becomes {"-pSECRET", "-mx=0"}. This switch alone encrypts the data but leaves the names
    // readable, which is why item events can come before any password request; "-mhe=on" hides the
    // names as well.
    fs::path encrypted(const interactive_test::Files& files, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), "-pSECRET");
        return interactive_test::sevenZipArchive(dir.path(), "e.7z", files, extra);
    }
    fs::path twoEntries() { return encrypted({{"a.txt", kAlpha}, {"b.txt", kBravo}}); }
};

struct RoutingCase {
    std::int32_t decision;
    bool intoAlt;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class EncryptedRouting : public EncryptedEntries, public testing::WithParamInterface<RoutingCase> {};

// While no password is known the entry is extracted at once: into outDir for decision 3,
// into altDir for every other one, decision 0 included.
TEST_P(EncryptedRouting, FirstEncryptedEntryIsExtractedAtOnce) {
    const auto archive = encrypted({{"a.txt", kAlpha}});
    s.recorder.decisions = {GetParam().decision};
    s.recorder.passwords = {L"SECRET"};
    extract(archive);

    // In a password event the first field is true for encrypted headers and false for an entry;
    // the second is the wrong answer given before, empty on a first request.
    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "password(false,)"));
    // The parentheses around the Snapshot are required: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(fixtures::snapshot(GetParam().intoAlt ? alt : out), (Snapshot{{"a.txt", kAlpha}}));
    EXPECT_THAT(fixtures::snapshot(GetParam().intoAlt ? out : alt), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Decisions, EncryptedRouting,
                         testing::Values(RoutingCase{0, true}, RoutingCase{3, false}, RoutingCase{5, true}));

TEST_F(EncryptedEntries, OnePasswordRequestServesBothEntries) {
    const auto archive = twoEntries();
    s.recorder.decisionDefault = 3;
    s.recorder.passwords = {L"SECRET"};
    extract(archive);

    // The first entry goes at once, the second in the batch with the stored password.
    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "password(false,)", "item(b.txt)"));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", kAlpha}, {"b.txt", kBravo}}));
    EXPECT_EQ(s.handle.extractPassword, L"SECRET");
}

TEST_F(EncryptedEntries, WrongThenRightAsksAgainWithTheWrongAnswer) {
    const auto archive = twoEntries();
    s.recorder.decisionDefault = 3;
    // Answers are used in order, so the entry is tried with the wrong password first. Both files
    // must still come out whole, with nothing left over from the failed attempt.
    s.recorder.passwords = {L"wrong", L"SECRET"};
    extract(archive);

    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "password(false,)", "password(false,wrong)", "item(b.txt)"));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", kAlpha}, {"b.txt", kBravo}}));
}

struct GiveUpCase {
    const char* title;
    const char* entry;
    const char* next;  // listed after entry
};

class EncryptedGiveUp : public EncryptedEntries, public testing::WithParamInterface<GiveUpCase> {};

TEST_P(EncryptedGiveUp, WrongThenEmptyRemovesThePartialFileAndStopsTheRun) {
    const std::string entry = GetParam().entry;
    // Stored, not compressed: a wrong key then decodes to bytes that reach the file.
    const auto archive = encrypted({{entry, kAlpha}, {GetParam().next, kBravo}}, {"-mx=0"});
    s.recorder.decisionDefault = 3;
    // The wrong answer gets extraction started and leaves a partial file; the empty one then means
    // that the host gives up.
    s.recorder.passwords = {L"wrong", L""};
    extract(archive);

    std::string shown = entry;
    // Events show names with backslashes, so "sub/a.txt" is expected as "sub\a.txt".
    std::replace(shown.begin(), shown.end(), '/', '\\');
    // ElementsAre allows no further events: the missing item event for the next entry is what
    // proves that the run stopped.
    EXPECT_THAT(events(), ElementsAre("item(" + shown + ")", "password(false,)", "password(false,wrong)",
                                      "exception(1,no handle," + archive.string() + ")"));
    std::vector<std::string> leftBehind;
    for (const auto& [path, content] : fixtures::snapshot(out)) {
        // Only files count as left behind; the "sub" folder made for the nested case may remain.
        if (content != "<dir>") {
            leftBehind.push_back(path);
        }
    }
    EXPECT_THAT(leftBehind, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Entries, EncryptedGiveUp,
                         testing::Values(GiveUpCase{"TopLevel", "a.txt", "b.txt"},
                                         GiveUpCase{"InAFolder", "sub/a.txt", "sub/b.txt"}),
                         [](const auto& row) { return row.param.title; });

TEST_F(EncryptedEntries, GivingUpKeepsAnEarlierFileOfTheSameName) {
    const auto archive = twoEntries();
    fixtures::writeFile(out / "a.txt", "kept from before");
    s.recorder.decisionDefault = 3;
    s.recorder.passwords = {L""};
    extract(archive);

    EXPECT_THAT(events(),
                ElementsAre("item(a.txt)", "password(false,)", "exception(1,no handle," + archive.string() + ")"));
    EXPECT_EQ(fixtures::readFile(out / "a.txt"), "kept from before");
}

// Without an Exception callback nobody hears that the host gave up, so the run goes on: the
// entry goes into its batch, and the next encrypted entry asks again.
TEST_F(EncryptedEntries, GivingUpWithoutExceptionCallbackGoesOnWithTheNextEntry) {
    const auto archive = twoEntries();
    s.handle.SetExceptionCallback(nullptr);
    // a.txt is meant for outDir and gets the empty answer; b.txt has decision 0 and, with no
    // password known yet, is extracted at once into altDir.
    s.recorder.decisions = {3, 0};
    s.recorder.passwords = {L"", L"SECRET"};
    extract(archive);

    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "password(false,)", "item(b.txt)", "password(false,)"));
    // b.txt is extracted on its own into altDir, and its password then serves a.txt's batch.
    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"b.txt", kBravo}}));
    // The password given for b.txt does not change a.txt's destination: it still follows its own
    // decision, 3.
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", kAlpha}}));
}

struct DoneCase {
    std::int32_t decision;
    const char* done;
};

class EncryptedDone : public EncryptedEntries, public testing::WithParamInterface<DoneCase> {};

// An entry of decision 1 or 2 that the password rule extracted is done at once.
TEST_P(EncryptedDone, EntryExtractedOnItsOwnIsDoneAtOnce) {
    const auto archive = twoEntries();
    s.recorder.decisions = {GetParam().decision, 0};
    s.recorder.passwords = {L"SECRET"};
    extract(archive);

    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "password(false,)", GetParam().done, "item(b.txt)"));
    // b.txt is absent although its decision is 0: by then the password is known, so the rule that
    // sends such an entry to altDir at once no longer applies.
    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"a.txt", kAlpha}}));
}

INSTANTIATE_TEST_SUITE_P(Decisions, EncryptedDone,
                         testing::Values(DoneCase{1, "done(false)"}, DoneCase{2, "done(true)"}));

TEST_F(EncryptedEntries, EncryptedHeadersAreOpenedWithTheHostsPassword) {
    // With the headers encrypted the names cannot be listed without the password, so both requests
    // come before the first item event.
    const auto archive = encrypted({{"a.txt", kAlpha}, {"b.txt", kBravo}}, {"-mhe=on"});
    s.recorder.decisionDefault = 3;
    s.recorder.passwords = {L"wrong", L"SECRET"};
    extract(archive);

    // The header password then serves the encrypted entries too: no further request.
    EXPECT_THAT(events(), ElementsAre("password(true,)", "password(true,wrong)", "item(a.txt)", "item(b.txt)"));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", kAlpha}, {"b.txt", kBravo}}));
}

TEST_F(EncryptedEntries, StoredPasswordSkipsTheHeaderCheck) {
    const auto archive = encrypted({{"a.txt", kAlpha}}, {"-mhe=on"});
    // Set before extract, the stored password opens the headers and the entry alike, so no
    // password event may appear at all.
    s.handle.extractPassword = L"SECRET";
    s.recorder.decisionDefault = 1;
    extract(archive);

    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "done(false)"));
    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"a.txt", kAlpha}}));
}

}  // namespace
