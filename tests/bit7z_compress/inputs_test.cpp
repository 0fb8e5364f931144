// What each kind of input becomes in the archive, and the outputs other than a file.
#include "bit7z_compress_support.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <system_error>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;

// Sorts the listed paths so that a test can compare them with a literal list, whatever order the
// archive stores its entries in.
std::vector<std::string> sortedPaths(const fixtures::fs::path& archive, const std::string& password = "") {
    std::vector<std::string> paths = listPaths(archive, password);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Skipping a folder would give an archive without what was asked for, reported as a success.
TEST(Inputs, FileListRefusesAFolderNamingItAndWritesNothing) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    try {
        compressor.compressFiles({dir.wide("top/sub/b.bin"), dir.wide("top"), dir.wide("one.txt")}, dir.wide("out.7z"));
        ADD_FAILURE() << "a folder in the list was taken";
    } catch (const bit7z::BitException& error) {
        EXPECT_EQ(error.code(), std::error_code(EISDIR, std::system_category()));
        EXPECT_NE(std::string(error.what()).find("\"" + (dir / "top").string() + "\""), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fixtures::fs::exists(dir / "out.7z"));
    compressor.compressFiles({dir.wide("top/sub/b.bin"), dir.wide("one.txt")}, dir.wide("out.7z"));
    EXPECT_EQ(sortedPaths(dir / "out.7z"), (std::vector<std::string>{"b.bin", "one.txt"}));
}

// A folder is kept when the filter matches it or holds something taken; "*" keeps every one.
TEST(Inputs, FolderWithFilterTakesMatchingFilesFromEverySubfolder) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "root/a.txt", "a");
    fixtures::writeFile(dir / "root/b.log", "b");
    fixtures::writeFile(dir / "root/deep/er/c.txt", "c");
    fixtures::writeFile(dir / "root/deep/d.txt.bak", "d");
    fixtures::fs::create_directories(dir / "root/empty");
    fixtures::fs::create_directories(dir / "root/notes.txt");
    bit7z::BitFileCompressor compressor(library(), BitFormat::Zip);
    compressor.compressDirectory(dir.wide("root"), dir.wide("txt.zip"), L"*.txt");
    EXPECT_EQ(sortedPaths(dir / "txt.zip"),
              (std::vector<std::string>{"a.txt", "deep", "deep/er", "deep/er/c.txt", "notes.txt"}));
    compressor.compressDirectory(dir.wide("root/"), dir.wide("one.zip"), L"?.log");
    EXPECT_EQ(sortedPaths(dir / "one.zip"), (std::vector<std::string>{"b.log"}));
    compressor.compressDirectory(dir.wide("root"), dir.wide("all.zip"));
    EXPECT_EQ(sortedPaths(dir / "all.zip"),
              (std::vector<std::string>{"a.txt", "b.log", "deep", "deep/d.txt.bak", "deep/er", "deep/er/c.txt", "empty",
                                        "notes.txt"}));
}

// As `7z a` keeps them: a private folder stays private, and an empty one comes back.
TEST(Inputs, FolderFormKeepsFoldersWithTheirModesAndTimes) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "root/private/key.txt", "k");
    fixtures::fs::create_directories(dir / "root/empty");
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::chmod((dir / "root/private").c_str(), 0700), 0);
    for (const char* folder : {"root/private", "root/empty"}) {
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / folder).c_str(), times, 0), 0);
    }
    for (const auto* format : {&BitFormat::SevenZip, &BitFormat::Zip, &BitFormat::Tar}) {
        const std::string archive = "out." + std::to_string(format->value());
        bit7z::BitFileCompressor(library(), *format).compressDirectory(dir.wide("root"), dir.wide(archive));
        const auto into = dir / ("x" + archive);
        ASSERT_EQ(fixtures::sevenZip({"x", (dir / archive).string(), "-o" + into.string()}).status, 0) << archive;
        for (const char* folder : {"private", "empty"}) {
            struct stat status {};
            ASSERT_EQ(::stat((into / folder).c_str(), &status), 0) << archive << " " << folder;
            EXPECT_TRUE(S_ISDIR(status.st_mode)) << archive << " " << folder;
            EXPECT_EQ(status.st_mtim.tv_sec, 1000000000) << archive << " " << folder;
            if (std::string(folder) == "private") {
                EXPECT_EQ(status.st_mode & 07777, 0700u) << archive;
            }
        }
    }
}

TEST(Inputs, PathsNameEntriesFromTheirLastComponent) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    // A trailing separator still names the folder; "." puts the folder's contents at the top.
    compressor.compress({dir.wide("top/sub/")}, dir.wide("sub.7z"));
    EXPECT_EQ(sortedPaths(dir / "sub.7z"), (std::vector<std::string>{"sub", "sub/b.bin"}));
    compressor.compress({(dir / "top/sub/.").wstring()}, dir.wide("dot.7z"));
    EXPECT_EQ(sortedPaths(dir / "dot.7z"), (std::vector<std::string>{"b.bin"}));
}

TEST(Inputs, MissingPathFailsWithItsName) {
    fixtures::TempDir dir;
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    // The message must give both the path and the system's reason, so that a user who passed
    // several paths can tell which one is missing.
    const std::string message = failureOf([&] { compressor.compress({dir.wide("nothing")}, dir.wide("out.7z")); });
    EXPECT_NE(message.find("nothing"), std::string::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    // A failed run must not leave an archive under the requested name.
    EXPECT_FALSE(fixtures::fs::exists(dir / "out.7z"));
}

// Links are stored as links, as the engine's tool does on Linux, so a cycle cannot trap the
// walk; pipes are skipped, since reading one would wait forever.
TEST(Inputs, LinksAreStoredAsLinksAndPipesSkipped) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "tree/file.txt", "content");
    fixtures::fs::create_symlink("file.txt", dir / "tree/link");
    // Seen from tree, this link leads to the folder that contains tree, so a walk that followed it
    // would come back to tree again and again.
    fixtures::fs::create_symlink("..", dir / "tree/up");
    // The target does not exist, so this entry can be stored only if the link itself is read and
    // not what it points to.
    fixtures::fs::create_symlink("/nonexistent", dir / "tree/dangling");
    // Without the pipe the check that it is skipped would pass for nothing, hence the assertion.
    ASSERT_EQ(::mkfifo((dir / "tree/pipe").c_str(), 0600), 0);
    for (const auto* format : {&BitFormat::SevenZip, &BitFormat::Tar}) {
        const auto archive = dir / ("out" + fixtures::narrow(format->extension()));
        bit7z::BitFileCompressor(library(), *format).compress({dir.wide("tree")}, archive.wstring());
        EXPECT_TRUE(toolTests(archive));
        std::map<std::string, Entry> byPath;
        for (const Entry& entry : listArchive(archive)) {
            byPath[entry.at("Path")] = entry;
        }
        // The five are the folder tree, file.txt and the three links. The count is taken before
        // the loop below, because operator[] would add an entry for a missing link.
        EXPECT_EQ(byPath.size(), 5u);
        EXPECT_EQ(byPath.count("tree/pipe"), 0u);
        for (const char* link : {"tree/link", "tree/up", "tree/dangling"}) {
            const Entry& entry = byPath[link];
            // The tool lists the permissions under Mode for some formats and within Attributes for
            // others. If the link was not stored, the entry is blank and at() throws, which fails
            // the test.
            const std::string mode = entry.count("Mode") ? entry.at("Mode") : entry.at("Attributes");
            EXPECT_NE(mode.find("lrwxrwxrwx"), std::string::npos) << link << ": " << mode;
        }
        if (format == &BitFormat::Tar) {
            EXPECT_EQ(byPath["tree/up"].at("Symbolic Link"), "..");
        }
    }
}

TEST(Outputs, StreamReceivesANewArchive) {
    fixtures::TempDir dir;
    makeTree(dir);
    std::ostringstream output;
    // Text already in the stream shows that the archive is appended at the current position and
    // that nothing before it is overwritten.
    output << "prefix";
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.compress({dir.wide("top")}, output);
    const std::string bytes = output.str();
    ASSERT_EQ(bytes.rfind("prefix", 0), 0u);
    // The prefix is six characters long, so the archive starts at offset 6.
    fixtures::writeFile(dir / "stream.7z", bytes.substr(6));
    EXPECT_TRUE(toolTests(dir / "stream.7z"));
    // The five entries are top, top/a.txt, top/empty, top/sub and top/sub/b.bin.
    EXPECT_EQ(listPaths(dir / "stream.7z").size(), 5u);
}

// An archive held in memory is written anew with the compressor's settings: its entries are
// decoded and compressed again, here with a password and the headers' encryption.
TEST(Outputs, BufferArchiveIsRewrittenWithTheSettings) {
    fixtures::TempDir dir;
    makeTree(dir);
    // The tool runs inside the temporary folder, so the entries are named from top and not from an
    // absolute path.
    ASSERT_EQ(fixtures::sevenZip({"a", "-mx=9", (dir / "in.7z").string(), "top"}, dir.path()).status, 0);
    const auto input = fixtures::readBytes(dir / "in.7z");
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.setPassword(L"s3cret", true);

    bit7z::buffer_t output;
    compressor.compress(input, output);
    fixtures::writeFile(dir / "memory.7z", fixtures::Bytes(output.begin(), output.end()));
    compressor.compress(input, dir.wide("file.7z"));
    for (const char* name : {"memory.7z", "file.7z"}) {
        EXPECT_TRUE(toolTests(dir / name, "s3cret")) << name;
        // A bare -p gives the tool a blank password, so it fails on the encrypted headers instead
        // of waiting for someone to type one.
        EXPECT_NE(fixtures::sevenZip({"l", "-p", (dir / name).string()}).status, 0) << name;
        EXPECT_EQ(sortedPaths(dir / name, "s3cret"), sortedPaths(dir / "in.7z")) << name;
    }
}

// A buffer without bytes counts as an archive without entries, not as a damaged one. The output is
// still a complete 7z file that the tool accepts.
TEST(Outputs, EmptyBufferMakesAnEmptyArchive) {
    bit7z::buffer_t output;
    bit7z::BitFileCompressor(library(), BitFormat::SevenZip).compress(bit7z::buffer_t{}, output);
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "empty.7z", fixtures::Bytes(output.begin(), output.end()));
    EXPECT_TRUE(toolTests(dir / "empty.7z"));
    EXPECT_TRUE(listArchive(dir / "empty.7z").empty());
}

}  // namespace
