// The hidden folder of a checked extraction and the moves out of it, driven step by step
// through the output folder's own interface: someone who may write into the output folder
// renames or swaps folders between the steps, and nothing is written or removed outside the
// folders of the run.
#include "bit7z/biterror.hpp"
#include "bit7z/disk/checkedoutput.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "fixtures/fixtures.h"
#include "platform/files.h"
#include "platform/folder_chain.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace platform = arcbridge::platform;
using bit7z::disk::OutputFolder;
using bit7z::disk::OverwriteQuestion;
using bit7z::disk::PrivateFolder;
using Entries = std::vector<std::pair<std::string, std::string>>;

platform::Descriptor openFolder(const fs::path& path) {
    return platform::Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Writes file (components below the hidden folder) through the hidden folder's descriptor.
void writeInto(const PrivateFolder& hidden, const std::vector<std::string>& place, const std::string& content) {
    OutputFolder folder(platform::Descriptor(::fcntl(hidden.folder.get(), F_DUPFD_CLOEXEC, 0)));
    const platform::Descriptor file(folder.createFile(place));
    ASSERT_EQ(::write(file.get(), content.data(), content.size()), static_cast<ssize_t>(content.size()));
}

bool changedFolder(const bit7z::BitException& failure) {
    return failure.code() == bit7z::BitError::OutputFolderChanged;
}

class HiddenFolder : public ::testing::Test {
protected:
    fixtures::TempDir dir;
    const fs::path out = dir / "out";
    const fs::path elsewhere = dir / "elsewhere";
    OutputFolder folder{dir.wide("out")};
    PrivateFolder hidden = folder.makePrivateFolder(".arcbridge-");
    const fs::path hiddenPath = out / hidden.name;
};

TEST_F(HiddenFolder, IsMadePrivateAndHeldOpen) {
    struct stat status {};
    ASSERT_EQ(::lstat(hiddenPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700U);
    EXPECT_EQ(status.st_uid, ::geteuid());
    EXPECT_TRUE(folder.holds(hidden));
    EXPECT_EQ(hidden.name.rfind(".arcbridge-", 0), 0U);
}

// The engine goes on writing through the descriptor after the folder was renamed; the moves
// refuse a folder that someone else put under its name, and the clean-up leaves both alone.
TEST_F(HiddenFolder, ASwappedHiddenFolderIsNeverMovedInNorEmptied) {
    fs::create_directories(elsewhere);
    fs::rename(hiddenPath, elsewhere / "ours");
    fixtures::writeFile(hiddenPath / "vic" / ".bashrc", "planted");
    writeInto(hidden, {"a.txt"}, "entry");
    try {
        folder.moveInFrom(hidden, OverwriteQuestion({}, dir.wide("out")));
        FAIL() << "the moves went on";
    } catch (const bit7z::BitException& failure) {
        EXPECT_TRUE(changedFolder(failure)) << failure.what();
    }
    EXPECT_EQ(folder.removePrivateFolder(hidden), ESTALE);
    EXPECT_EQ(fixtures::snapshot(hiddenPath), (Entries{{"vic", "<dir>"}, {"vic/.bashrc", "planted"}}));
    EXPECT_EQ(fixtures::snapshot(elsewhere / "ours"), (Entries{{"a.txt", "entry"}}));
    EXPECT_FALSE(fs::exists(out / "vic"));
    EXPECT_FALSE(fs::exists(out / "a.txt"));
}

// A folder of the output moved out of it in the middle of the merge (here while the question
// is asked about a file in it): the moves go on in the folders they hold, never climbing back
// through the moved folder's "..", so the next entry lands in the output folder itself.
TEST_F(HiddenFolder, AFolderMovedAwayDuringTheMergeLeadsNowhereElse) {
    fixtures::writeFile(out / "A" / "B" / "f1", "host");
    fs::create_directories(elsewhere / "x" / "y");
    writeInto(hidden, {"A", "B", "f1"}, "entry f1");
    writeInto(hidden, {"A", "B", "f2"}, "entry f2");
    writeInto(hidden, {"A", "after.txt"}, "after");
    writeInto(hidden, {"zz.txt"}, "zz");
    int asked = 0;
    const OverwriteQuestion question(
        [&](const std::wstring&, const std::wstring&) {
            ++asked;
            fs::rename(out / "A" / "B", elsewhere / "x" / "y" / "B");
            return bit7z::OverwriteAction::Replace;
        },
        dir.wide("out"));
    folder.moveInFrom(hidden, question);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fixtures::readFile(out / "A" / "after.txt"), "after");
    EXPECT_EQ(fixtures::readFile(out / "zz.txt"), "zz");
    EXPECT_FALSE(fs::exists(elsewhere / "x" / "after.txt"));
    EXPECT_FALSE(fs::exists(elsewhere / "zz.txt"));
    EXPECT_FALSE(fs::exists(dir / "zz.txt"));
    EXPECT_EQ(folder.removePrivateFolder(hidden), 0);
    EXPECT_FALSE(fs::exists(hiddenPath));
}

TEST_F(HiddenFolder, IsRemovedWithWhatItStillHolds) {
    writeInto(hidden, {"a", "b", "c.txt"}, "left");
    EXPECT_EQ(folder.removePrivateFolder(hidden), 0);
    EXPECT_EQ(fixtures::snapshot(out), Entries{});
}

// The chain of folders finds a folder above again only through descriptors: one renamed and
// replaced by another of the same name is not taken for it.
TEST(FolderChain, NeverFindsAFolderAgainByItsName) {
    fixtures::TempDir dir;
    std::string path;
    for (int level = 0; level < 24; ++level) {
        path += "d" + std::to_string(level) + "/";
    }
    fs::create_directories(dir / path);
    platform::FolderChain chain(openFolder(dir.path()));
    for (int level = 0; level < 24; ++level) {
        ASSERT_EQ(chain.enter("d" + std::to_string(level)), 0);
    }
    EXPECT_EQ(chain.depth(), 25U);
    // Swapped near the top, which stays open: the chain climbs back into the folder it entered.
    fs::rename(dir / "d0", dir / "moved");
    fs::create_directories(dir / "d0" / "d1");
    for (int level = 23; level > 1; --level) {
        ASSERT_EQ(chain.leave(), 0) << level;
    }
    platform::Identity found, moved;
    ASSERT_TRUE(platform::identityOf(chain.current(), found));
    ASSERT_TRUE(platform::identityAt(openFolder(dir / "moved").get(), "d1", moved));
    EXPECT_EQ(found, moved);

    // Swapped deep down, where folders are found again by name from the nearest one open: the
    // replacement is refused.
    platform::FolderChain deep(openFolder(dir / "moved"));
    for (int level = 1; level < 24; ++level) {
        ASSERT_EQ(deep.enter("d" + std::to_string(level)), 0);
    }
    const fs::path twenty = dir / "moved" / path.substr(3, path.find("d21/") - 3);
    fs::rename(twenty, dir / "away");
    fs::create_directories(twenty / "d21" / "d22");
    EXPECT_EQ(deep.leave(), ESTALE);
}

// The clean-up removes only through descriptors opened below the folder it empties.
TEST(EmptyFolder, RemovesADeepTreeWithoutFollowingLinks) {
    fixtures::TempDir dir;
    std::string path;
    for (int level = 0; level < 40; ++level) {
        path += "d/";
    }
    fixtures::writeFile(dir / "top" / path / "f.txt", "deep");
    fixtures::writeFile(dir / "outside" / "keep.txt", "keep");
    fs::create_directory_symlink(dir / "outside", dir / "top" / "d" / "link");
    const platform::Descriptor top = openFolder(dir / "top");
    EXPECT_EQ(platform::emptyFolder(top.get()), 0);
    EXPECT_EQ(fixtures::snapshot(dir / "top"), Entries{});
    EXPECT_EQ(fixtures::readFile(dir / "outside" / "keep.txt"), "keep");
}

}  // namespace

namespace {

// A folder that the run made and someone then replaced is not written into when it is found
// again by name from the top: the run stops and says so.
TEST(OutputFolderWalk, AReplacedFolderOfTheRunIsRefused) {
    fixtures::TempDir dir;
    OutputFolder folder(dir.wide("out"));
    ::close(folder.createFile({"A", "f1"}));
    ::close(folder.createFile({"other.txt"}));
    fs::rename(dir / "out/A", dir / "moved");
    fs::create_directories(dir / "out/A");
    try {
        ::close(folder.createFile({"A", "B", "x"}));
        FAIL() << "written into the replacement";
    } catch (const bit7z::BitException& failure) {
        EXPECT_TRUE(changedFolder(failure)) << failure.what();
    }
    EXPECT_TRUE(fs::is_empty(dir / "out/A"));
}

}  // namespace

namespace {

void ageFolder(const fs::path& folder) {
    const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
}

// The mark a run sets on its hidden folder: the folder's own device and inode.
bool markAsRun(const fs::path& folder, const fs::path& named) {
    struct stat status {};
    if (::stat(named.c_str(), &status) != 0) {
        return false;
    }
    const std::string mark = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    return ::setxattr(folder.c_str(), "user.arcbridge.run", mark.data(), mark.size(), 0) == 0;
}

// A folder as a killed run leaves it: private, marked, old.
void leftByARun(const fs::path& folder, const std::string& content) {
    fixtures::writeFile(folder / "deep" / "f.txt", content);
    fs::permissions(folder, fs::perms::owner_all);
}

// The hidden folder of a run that no longer runs goes with the next checked extraction into
// that folder; a live run's (locked), a fresh one, names of another shape, and folders of the
// user's that someone renamed to the shape stay.
TEST(HiddenFolderLeftBehind, IsRemovedByTheNextRunOnly) {
    fixtures::TempDir dir;
    const fs::path out = dir / "out";
    leftByARun(out / ".arcbridge-AbCd1234", "left by a killed run");
    if (!markAsRun(out / ".arcbridge-AbCd1234", out / ".arcbridge-AbCd1234")) {
        GTEST_SKIP() << "the file system keeps no extended attributes";
    }
    ageFolder(out / ".arcbridge-AbCd1234");
    leftByARun(out / ".arcbridge-Fresh123", "a run that just started");
    ASSERT_TRUE(markAsRun(out / ".arcbridge-Fresh123", out / ".arcbridge-Fresh123"));
    leftByARun(out / ".arcbridge-Locked12", "a live run");
    ASSERT_TRUE(markAsRun(out / ".arcbridge-Locked12", out / ".arcbridge-Locked12"));
    ageFolder(out / ".arcbridge-Locked12");
    const platform::Descriptor live(::open((out / ".arcbridge-Locked12").c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_EQ(::flock(live.get(), LOCK_EX), 0);
    fixtures::writeFile(out / ".arcbridge-mine/f.txt", "not of that shape");
    ageFolder(out / ".arcbridge-mine");
    // The user's own folders, renamed to the shape by someone who may write into the folder.
    leftByARun(out / ".arcbridge-Private1", "the user's private project");
    ageFolder(out / ".arcbridge-Private1");
    fixtures::writeFile(out / ".arcbridge-Shared12/f.txt", "the user's shared project");
    ageFolder(out / ".arcbridge-Shared12");
    // A mark that names another folder, as an archive's entry could carry one.
    leftByARun(out / ".arcbridge-Copied12", "a mark copied from elsewhere");
    ASSERT_TRUE(markAsRun(out / ".arcbridge-Copied12", out / ".arcbridge-AbCd1234"));
    ageFolder(out / ".arcbridge-Copied12");
    {
        const bit7z::disk::CheckedOutput output(dir.wide("out"));
        EXPECT_FALSE(fs::exists(out / ".arcbridge-AbCd1234"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-Fresh123/deep/f.txt"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-Locked12/deep/f.txt"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-mine/f.txt"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-Private1/deep/f.txt"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-Shared12/f.txt"));
        EXPECT_TRUE(fs::exists(out / ".arcbridge-Copied12/deep/f.txt"));
        // The run's own folder bears the mark that names it.
        std::size_t marked = 0;
        for (const auto& item : fs::directory_iterator(out)) {
            char mark[64] = {};
            struct stat status {};
            ASSERT_EQ(::stat(item.path().c_str(), &status), 0);
            const std::string own = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
            if (::getxattr(item.path().c_str(), "user.arcbridge.run", mark, sizeof mark - 1) > 0 && mark == own) {
                ++marked;
            }
        }
        EXPECT_EQ(marked, 3u);  // Fresh123, Locked12 and the run's own
    }
}

}  // namespace
