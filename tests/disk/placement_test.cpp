// The placement policy and the fix-up list over a temporary folder, without an archive: what
// an entry does where something holds its place, Rename's numbering, and the bits set last.
#include "bit7z/cancellation.hpp"
#include "bit7z/disk/deferredentries.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/disk/overwritequestion.hpp"
#include "fixtures/fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bit7z::OverwriteAction;
using bit7z::disk::DeferredEntries;
using bit7z::disk::FolderAnswer;
using bit7z::disk::OutputFolder;
using bit7z::disk::OverwriteQuestion;
using bit7z::disk::Place;

OverwriteQuestion answering(OverwriteAction action, const fixtures::TempDir& dir) {
    return OverwriteQuestion([action](const std::wstring&, const std::wstring&) { return action; }, dir.wide());
}

TEST(Placement, SettlesAnEntryWhereSomethingHoldsItsPlace) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", "host");
    fixtures::writeFile(dir / "a (1).txt", "taken");
    fixtures::writeFile(dir / ".hidden", "dot");
    fs::create_directories(dir / "folder");
    OutputFolder folder(dir.wide());
    const int top = folder.descriptor();
    struct Case {
        const char* what;
        OverwriteAction action;
        std::string name;
        bool settled;
        std::string becomes;
    };
    const std::vector<Case> cases = {
        {"replace", OverwriteAction::Replace, "a.txt", true, "a.txt"},
        {"skip", OverwriteAction::Skip, "a.txt", false, "a.txt"},
        {"rename past a taken number", OverwriteAction::Rename, "a.txt", true, "a (2).txt"},
        {"rename a dot file", OverwriteAction::Rename, ".hidden", true, ".hidden (1)"},
        {"nothing in the way", OverwriteAction::Skip, "new.txt", true, "new.txt"},
        {"a folder is merged, never asked about", OverwriteAction::Skip, "folder", true, "folder"},
    };
    for (const Case& each : cases) {
        Place place{each.name};
        EXPECT_EQ(answering(each.action, dir).settle(top, place), each.settled) << each.what;
        EXPECT_EQ(place.back(), each.becomes) << each.what;
    }
    Place place{"a.txt"};
    EXPECT_TRUE(OverwriteQuestion({}, dir.wide()).settle(top, place)) << "no callback: replaced";
    try {
        answering(OverwriteAction::Cancel, dir).settle(top, place);
        ADD_FAILURE() << "Cancel ends the run";
    } catch (const bit7z::BitException& failure) {
        // The run's cancellation, as a stop through the progress callback: no entry's failure.
        EXPECT_TRUE(bit7z::isCancellation(failure));
        EXPECT_FALSE(bit7z::disk::isEntryFailure(failure));
        EXPECT_STREQ(failure.what(), "Failed to extract the archive");
    }
}

TEST(Placement, RenameKeepsANumberedNameWithinTheLimit) {
    fixtures::TempDir dir;
    const std::string stem(251, 'x');
    fixtures::writeFile(dir / (stem + ".txt"), "host");
    OutputFolder folder(dir.wide());
    Place place{stem + ".txt"};
    ASSERT_TRUE(answering(OverwriteAction::Rename, dir).settle(folder.descriptor(), place));
    EXPECT_EQ(place.back(), std::string(247, 'x') + " (1).txt");
    Place hopeless{"x." + std::string(253, 'e')};
    fixtures::writeFile(dir / hopeless.back(), "host");
    try {
        answering(OverwriteAction::Rename, dir).settle(folder.descriptor(), hopeless);
        FAIL() << "no numbered name fits";
    } catch (const bit7z::BitException& failure) {
        EXPECT_EQ(failure.code(), std::errc::filename_too_long);
    }
}

// A file of the host's where a folder is needed: asked once, the answer remembered below it.
TEST(Placement, AFileInAFoldersPlaceGoesOnlyAsAnswered) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "docs", "mine");
    for (const auto& [kind, expected] : std::vector<std::pair<FolderAnswer::Kind, bool>>{
             {FolderAnswer::Keep, false}, {FolderAnswer::Skip, false}, {FolderAnswer::Rename, true}}) {
        OutputFolder folder(dir.wide());
        int asked = 0;
        folder.setFolderInTheWay([&, kind = kind](int, const Place& place) {
            ++asked;
            EXPECT_EQ(place, Place{"docs"});
            return FolderAnswer{kind, "docs (1)"};
        });
        for (const char* name : {"a.txt", "b.txt"}) {
            bool made = false;
            try {
                ::close(folder.createFile({"docs", name}));
                made = true;
            } catch (const bit7z::BitException& failure) {
                EXPECT_EQ(failure.code(), std::errc::not_a_directory);
                EXPECT_EQ(kind, FolderAnswer::Keep);
            } catch (const bit7z::disk::EntrySkipped&) {
                EXPECT_EQ(kind, FolderAnswer::Skip);
            }
            EXPECT_EQ(made, expected) << name;
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(fixtures::readFile(dir / "docs"), "mine");
    }
    EXPECT_TRUE(fs::exists(dir / "docs (1)/a.txt"));
    EXPECT_TRUE(fs::exists(dir / "docs (1)/b.txt"));
}

// Folder bits deepest first, a file's unreadable bits after its copies, FIFOs after the files.
TEST(FixUps, AreAppliedLastAndDeepestFirst) {
    fixtures::TempDir dir;
    OutputFolder folder(dir.wide());
    DeferredEntries later(false);
    const int file = folder.createFile({"d", "e", "f.txt"});
    arcbridge::platform::Identity made;
    ASSERT_TRUE(arcbridge::platform::identityOf(file, made));
    ::close(file);
    later.wrote({"d", "e", "f.txt"}, true);
    later.addFileMode({"d", "e", "f.txt"}, 0, made);
    later.addHardLink({"d", "e", "g.txt"}, {"d", "e", "f.txt"});
    later.addFifo({"d", "pipe"}, 0600);
    later.addFolder({"d"}, 0555, std::nullopt, folder.makeFolder({"d"}));
    later.addFolder({"d", "e"}, 0500, std::nullopt, folder.makeFolder({"d", "e"}));
    EXPECT_FALSE(later.apply(folder, OverwriteQuestion({}, dir.wide())));
    const auto modeOf = [&](const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
        return status.st_mode;
    };
    EXPECT_EQ(modeOf(dir / "d") & 07777, 0555U);
    EXPECT_EQ(modeOf(dir / "d/e") & 07777, 0500U);
    EXPECT_EQ(modeOf(dir / "d/e/f.txt") & 07777, 0U);
    EXPECT_TRUE(S_ISREG(modeOf(dir / "d/e/g.txt")));
    EXPECT_TRUE(S_ISFIFO(modeOf(dir / "d/pipe")));
    ::chmod((dir / "d").c_str(), 0755);
    ::chmod((dir / "d/e").c_str(), 0755);
}

}  // namespace

namespace {

// The "for all" memory: asked until an answer holds for all, that answer for the rest.
TEST(Placement, AnAnswerForAllHoldsForTheRestOfTheCallback) {
    std::vector<bit7z::disk::StandingAnswer> answers = {
        {OverwriteAction::Skip, false}, {OverwriteAction::Rename, true}, {OverwriteAction::Replace, false}};
    std::size_t asked = 0;
    const bit7z::OverwriteCallback callback =
        bit7z::disk::rememberingForAll([&](const std::wstring&, const std::wstring&) { return answers[asked++]; });
    std::vector<OverwriteAction> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(callback(L"a", L"/out/a"));
    }
    EXPECT_EQ(got, (std::vector<OverwriteAction>{OverwriteAction::Skip, OverwriteAction::Rename,
                                                 OverwriteAction::Rename, OverwriteAction::Rename}));
    EXPECT_EQ(asked, 2U);
}

}  // namespace
