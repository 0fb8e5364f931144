#include "platform/files.h"

#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace platform = arcbridge::platform;
namespace fs = std::filesystem;
using fixtures::readFile;
using fixtures::TempDir;
using fixtures::writeFile;

namespace {

// Converts a whole path, where TempDir::wide takes a name below its own folder. The status cases
// need this for the empty path, and the cross-device test for paths in its second folder.
std::wstring wide(const fs::path& path) { return fixtures::wide(path.string()); }

}  // namespace

TEST(FileStatus, AnswersForFilesFoldersLinksAndMissingPaths) {
    TempDir dir;
    writeFile(dir / "file", "x");
    fs::create_directory(dir / "folder");
    fs::create_directory_symlink(dir / "folder", dir / "folder-link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::path unicode = dir / "Ünïcødé 文件";
    writeFile(unicode, "x");

    struct Case {
        fs::path path;
        bool exists;
        bool directory;
    } cases[] = {
        {dir / "file", true, false},        {dir / "folder", true, true},
        {dir / "folder-link", true, true},  {dir / "dangling", false, false},
        {dir / "missing", false, false},    {unicode, true, false},
        {dir / "file/below", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pathExists(wide(c.path)), c.exists) << c.path;
        EXPECT_EQ(platform::isDirectory(wide(c.path)), c.directory) << c.path;
    }
}

TEST(MoveNoReplace, MovesAFileKeepingContent) {
    TempDir dir;
    writeFile(dir / "a", "content");
    // The target name holds a space and a non-ASCII character, so the wide text must be converted
    // correctly to reach the name that the checks open.
    EXPECT_EQ(platform::moveNoReplace(dir.wide("a"), dir.wide("b 文")), 0);
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(readFile(dir / "b 文"), "content");
}

TEST(MoveNoReplace, RefusesAnExistingTargetAndChangesNothing) {
    TempDir dir;
    writeFile(dir / "a", "new");
    writeFile(dir / "b", "old");
    writeFile(dir / "elsewhere", "outside");
    fs::create_symlink(dir / "elsewhere", dir / "link");

    EXPECT_EQ(platform::moveNoReplace(dir.wide("a"), dir.wide("b")), EEXIST);
    // A plain rename would silently replace the link, so the link itself has to count as an
    // existing target.
    EXPECT_EQ(platform::moveNoReplace(dir.wide("a"), dir.wide("link")), EEXIST);
    EXPECT_EQ(readFile(dir / "a"), "new");
    EXPECT_EQ(readFile(dir / "b"), "old");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readFile(dir / "elsewhere"), "outside");
}

TEST(MoveNoReplace, ReportsAMissingSourceOrTargetFolder) {
    TempDir dir;
    writeFile(dir / "a", "x");
    EXPECT_EQ(platform::moveNoReplace(dir.wide("missing"), dir.wide("b")), ENOENT);
    // A missing target folder gives the same code as a missing source, so a caller can't tell the
    // two apart by the result alone.
    EXPECT_EQ(platform::moveNoReplace(dir.wide("a"), dir.wide("no/such/b")), ENOENT);
    EXPECT_EQ(readFile(dir / "a"), "x");
}

// The staging folder may sit on another file system than the output folder.
TEST(MoveNoReplace, CopiesThenDeletesAcrossFileSystems) {
    TempDir here;
    std::optional<TempDir> there;
    {
        ScopedEnvironment tmp("TMPDIR", "/dev/shm");
        there.emplace();
    }
    struct stat a {
    }, b{};
    ::stat(here.path().c_str(), &a);
    ::stat(there->path().c_str(), &b);
    if (a.st_dev == b.st_dev) {
        GTEST_SKIP() << "no second file system for the temporary folder";
    }
    std::string content = fixtures::randomData(3 << 20);
    writeFile(here / "a", content);
    fs::permissions(here / "a", fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
    auto stamp = fs::file_time_type(std::chrono::seconds(1'000'000'000));
    fs::last_write_time(here / "a", stamp);
    writeFile(here / "kept", "stays");
    writeFile(there->path() / "existing", "old");

    EXPECT_EQ(platform::moveNoReplace(here.wide("a"), wide(there->path() / "moved")), 0);
    EXPECT_FALSE(fs::exists(here / "a"));
    EXPECT_EQ(readFile(there->path() / "moved"), content);
    EXPECT_EQ(fs::last_write_time(there->path() / "moved"), stamp);
    EXPECT_EQ(fs::status(there->path() / "moved").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);

    EXPECT_EQ(platform::moveNoReplace(here.wide("kept"), wide(there->path() / "existing")), EEXIST);
    EXPECT_EQ(readFile(here / "kept"), "stays");
    EXPECT_EQ(readFile(there->path() / "existing"), "old");
}

TEST(CopyReplacing, CopiesAndReplacesAnExistingTarget) {
    TempDir dir;
    std::string content = fixtures::randomData(200000);
    writeFile(dir / "a", content);
    ASSERT_TRUE(platform::copyReplacing(dir.wide("a"), dir.wide("new")));
    // The old target is longer than the source: 500000 bytes against 200000. Overwriting it in
    // place without truncating would leave 300000 bytes of 'o' at the end.
    writeFile(dir / "old", std::string(500000, 'o'));
    ASSERT_TRUE(platform::copyReplacing(dir.wide("a"), dir.wide("old")));
    EXPECT_EQ(readFile(dir / "new"), content);
    EXPECT_EQ(readFile(dir / "old"), content);
    EXPECT_EQ(readFile(dir / "a"), content);
    // Nothing but the two copies is left behind.
    EXPECT_EQ(fixtures::snapshot(dir.path()).size(), 3u);
}

TEST(CopyReplacing, TakesTargetNamesUpToTheLengthLimit) {
    TempDir dir;
    writeFile(dir / "a", "x");
    // 255 bytes is the usual limit for one name on Linux. A temporary name formed by adding a
    // suffix to the target's name would exceed it and make the copy fail.
    const std::string longest(255, 'n');
    ASSERT_TRUE(platform::copyReplacing(dir.wide("a"), dir.wide(longest)));
    EXPECT_EQ(readFile(dir / longest), "x");
}

TEST(CopyReplacing, ReplacesAPlantedLinkWithoutFollowingIt) {
    TempDir dir;
    writeFile(dir / "a", "archive entry");
    writeFile(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "target");
    // Opening the target for writing would follow the link and overwrite victim, so the link has
    // to be replaced as a directory entry.
    ASSERT_TRUE(platform::copyReplacing(dir.wide("a"), dir.wide("target")));
    EXPECT_FALSE(fs::is_symlink(dir / "target"));
    EXPECT_EQ(readFile(dir / "target"), "archive entry");
    EXPECT_EQ(readFile(dir / "victim"), "precious");
}

TEST(CopyReplacing, FailsWithoutTouchingTheTarget) {
    TempDir dir;
    writeFile(dir / "target", "old");
    fs::create_directory(dir / "folder");
    writeFile(dir / "a", "x");
    // Four ways to fail: no source, a folder as source, a folder as target, and no folder to hold
    // the target.
    EXPECT_FALSE(platform::copyReplacing(dir.wide("missing"), dir.wide("target")));
    EXPECT_FALSE(platform::copyReplacing(dir.wide("folder"), dir.wide("target")));
    EXPECT_FALSE(platform::copyReplacing(dir.wide("a"), dir.wide("folder")));
    EXPECT_FALSE(platform::copyReplacing(dir.wide("a"), dir.wide("no/such/target")));
    EXPECT_EQ(readFile(dir / "target"), "old");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The entries are target, folder and a; a fourth would be a temporary file left by a failed
    // copy.
    EXPECT_EQ(fixtures::snapshot(dir.path()).size(), 3u);
}

TEST(CopyFileAt, ReplacesAFileOrLinkKeepsModeAndTimeAndRefusesAFolder) {
    TempDir dir;
    writeFile(dir / "from/entry", "archive entry");
    writeFile(dir / "from/other", "x");
    fs::permissions(dir / "from/entry", fs::perms::owner_all | fs::perms::group_read);
    const auto stamp = fs::file_time_type(std::chrono::seconds(1'000'000'000));
    fs::last_write_time(dir / "from/entry", stamp);
    writeFile(dir / "victim", "precious");
    fs::create_directories(dir / "to/other");
    fs::create_symlink(dir / "victim", dir / "to/entry");
    const int from = ::open((dir / "from").c_str(), O_RDONLY | O_DIRECTORY);
    const int to = ::open((dir / "to").c_str(), O_RDONLY | O_DIRECTORY);

    EXPECT_EQ(platform::copyFileAt(from, "entry", to, "entry"), 0);
    EXPECT_FALSE(fs::is_symlink(dir / "to/entry"));
    EXPECT_EQ(readFile(dir / "to/entry"), "archive entry");
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_EQ(fs::status(dir / "to/entry").permissions(), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(fs::last_write_time(dir / "to/entry"), stamp);

    EXPECT_EQ(platform::copyFileAt(from, "other", to, "other"), EISDIR);
    EXPECT_TRUE(fs::is_directory(dir / "to/other"));
    EXPECT_EQ(platform::copyFileAt(from, "missing", to, "missing"), ENOENT);
    ::close(from);
    ::close(to);
}

TEST(RemoveFile, RemovesFilesAndLinksButNotFolders) {
    TempDir dir;
    writeFile(dir / "file", "x");
    writeFile(dir / "victim", "precious");
    fs::create_symlink(dir / "victim", dir / "link");
    fs::create_directory(dir / "folder");

    EXPECT_TRUE(platform::removeFile(dir.wide("file")));
    // Removing a link takes away the link alone, which the check on victim confirms.
    EXPECT_TRUE(platform::removeFile(dir.wide("link")));
    EXPECT_FALSE(platform::removeFile(dir.wide("folder")));
    EXPECT_FALSE(platform::removeFile(dir.wide("missing")));
    EXPECT_FALSE(fs::exists(dir / "file"));
    EXPECT_FALSE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readFile(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(RemoveTree, RemovesEverythingWithoutFollowingLinks) {
    TempDir dir;
    writeFile(dir / "outside/keep", "precious");
    writeFile(dir / "stage/a/b/c", "x");
    writeFile(dir / "stage/d", "y");
    // A recursive delete that entered this link would empty outside, so links have to be unlinked
    // like files.
    fs::create_directory_symlink(dir / "outside", dir / "stage/a/into-outside");
    fs::create_symlink(dir / "outside/keep", dir / "stage/file-link");

    platform::removeTree(dir.wide("stage") + L"/");
    // symlink_status looks at the entry itself; a plain exists follows links and would report a
    // dangling link as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "stage")));
    EXPECT_EQ(readFile(dir / "outside/keep"), "precious");
}

TEST(RemoveTree, ALinkGivenAsTheFolderIsRemovedNotEmptied) {
    TempDir dir;
    writeFile(dir / "outside/keep", "precious");
    fs::create_directory_symlink(dir / "outside", dir / "stage");
    // With a trailing slash the system resolves a link to its folder, so the slash must be dealt
    // with before the path is examined, or outside would be the folder emptied.
    platform::removeTree(dir.wide("stage") + L"/");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "stage")));
    EXPECT_EQ(readFile(dir / "outside/keep"), "precious");
    platform::removeTree(dir.wide("missing"));  // nothing to do, nothing thrown
}
