// The checked extraction decodes once and lets the folder see only what the engine accepted:
// damage leaves the folder as it was, success lands as a direct extraction would, and a stop
// keeps what was finished.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z_support.h"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = fixtures::fs;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

const std::string kFirst = fixtures::randomData(3 << 20, 1);
const std::string kSecond = fixtures::randomData(3 << 20, 2);

// Two files in a 7z without solid blocks. Stored (level 0), the second one's data follow the
// first's right after the signature header, so a byte of it can be damaged on purpose;
// compressed, the engine reports progress within each file.
struct TwoFiles {
    fixtures::TempDir dir;
    fs::path archive = dir / "two.7z";

    explicit TwoFiles(const std::string& level) {
        fixtures::writeFile(dir / "src/a.bin", kFirst);
        fixtures::writeFile(dir / "src/b.bin", kSecond);
        bit7ztest::mustRun({"7z", "a", "-bd", level, "-ms=off", archive.string(), "a.bin", "b.bin"}, dir / "src");
    }
    void damageSecond() const {
        std::string bytes = fixtures::readFile(archive);
        bytes[32 + kFirst.size() + 1000] ^= 0x5A;
        fixtures::writeFile(archive, bytes);
    }
    std::wstring path() const { return fixtures::wide(archive.string()); }
};

TEST(CheckedExtraction, DamageLeavesTheFolderAsItWas) {
    const TwoFiles two("-mx=0");
    two.damageSecond();
    fixtures::writeFile(two.dir / "out/a.bin", "the host's own a.bin");
    fixtures::writeFile(two.dir / "out/mine.txt", "mine");
    const Snapshot before = fixtures::snapshot(two.dir / "out");

    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    const bit7z::BitInputArchive input(extractor, two.path());
    // The damaged entry is named.
    EXPECT_EQ(bit7ztest::errorOf([&] { input.extractCheckedTo(two.dir.wide("out")); }),
              "Failed to extract the archive: CRC error in b.bin");
    // The first file was sound, yet nothing of the run reached the folder, hidden or not.
    EXPECT_EQ(fixtures::snapshot(two.dir / "out"), before);
}

TEST(CheckedExtraction, StopKeepsTheFinishedItemsAndDropsTheUnfinishedOne) {
    const TwoFiles two("-mx=1");
    bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    extractor.setProgressCallback([](std::uint64_t done) { return done < kFirst.size() + (1 << 20); });
    const bit7z::BitInputArchive input(extractor, two.path());
    EXPECT_EQ(bit7ztest::errorOf([&] { input.extractCheckedTo(two.dir.wide("out")); }),
              "Failed to extract the archive");
    const Snapshot out = fixtures::snapshot(two.dir / "out");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].first, "a.bin");
    EXPECT_TRUE(out[0].second == kFirst) << out[0].second.size() << " bytes";
}

// Everything lands as a direct extraction puts it: files and links at a file's place are
// replaced (a link never followed), a file or link of the host's at a folder's place is kept
// (never followed) and what the archive has below it is skipped and reported, a folder that is
// there is merged into and takes the archive's time, and what the host had besides stays.
TEST(CheckedExtraction, LandsLikeADirectExtraction) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/top.txt", "top");
    fixtures::writeFile(dir / "src/dir/inner.txt", "inner");
    fixtures::writeFile(dir / "src/dir/sub/deep.txt", "deep");
    fs::create_directories(dir / "src/empty");
    bit7ztest::mustRun({"touch", "-d", "2001-02-03 04:05:06", (dir / "src/dir").string()});
    const fs::path archive = dir / "tree.7z";
    bit7ztest::mustRun({"7z", "a", "-bd", archive.string(), "top.txt", "dir", "empty"}, dir / "src");

    fixtures::writeFile(dir / "victim.txt", "victim");
    fs::create_directories(dir / "elsewhere");
    fixtures::writeFile(dir / "out/dir/mine.txt", "mine");
    fixtures::writeFile(dir / "out/dir/sub", "a file where the archive has a folder");
    fs::create_symlink(dir / "victim.txt", dir / "out/top.txt");
    fs::create_directory_symlink(dir / "elsewhere", dir / "out/empty");

    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    const std::string error = bit7ztest::errorOf(
        [&] { bit7z::BitInputArchive(extractor, fixtures::wide(archive.string())).extractCheckedTo(dir.wide("out")); });
    EXPECT_NE(error.find(": Not a directory"), std::string::npos) << error;

    EXPECT_EQ(fixtures::readFile(dir / "out/dir/inner.txt"), "inner");
    EXPECT_EQ(fixtures::readFile(dir / "out/dir/mine.txt"), "mine");
    EXPECT_EQ(fixtures::readFile(dir / "out/dir/sub"), "a file where the archive has a folder");
    EXPECT_TRUE(fs::is_symlink(dir / "out/empty"));
    EXPECT_FALSE(fs::is_symlink(dir / "out/top.txt"));
    EXPECT_EQ(fixtures::readFile(dir / "out/top.txt"), "top");
    EXPECT_EQ(fixtures::readFile(dir / "victim.txt"), "victim");
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    struct stat from {
    }, to{};
    ASSERT_EQ(stat((dir / "src/dir").c_str(), &from), 0);
    ASSERT_EQ(stat((dir / "out/dir").c_str(), &to), 0);
    EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec);

    // A folder holding a file's place stays: the file is skipped, as writing it would be.
    fs::remove(dir / "out/dir/sub");
    fs::remove(dir / "out/empty");
    fs::remove(dir / "out/top.txt");
    fs::create_directories(dir / "out/top.txt/kept");
    bit7z::BitInputArchive input(extractor, fixtures::wide(archive.string()));
    EXPECT_EQ(bit7ztest::errorOf([&] { input.extractCheckedTo(dir.wide("out")); }),
              "Failed to create the output file: top.txt: Is a directory");
    EXPECT_TRUE(fs::is_directory(dir / "out/top.txt/kept"));
    for (const auto& entry : fs::directory_iterator(dir / "out")) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

// Merging into a tree that is already in place, however deep, keeps few folders open.
TEST(CheckedExtraction, MergesIntoADeepTreeWithFewDescriptors) {
    fixtures::TempDir dir;
    const fs::path archive = dir / "deep.tar";
    const auto made = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT) as tar:
    for name in ("d/" * 1500 + "first.txt", "d/" * 1500 + "second.txt"):
        info = tarfile.TarInfo(name)
        info.size = 4
        tar.addfile(info, io.BytesIO(b"deep"))
)",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Tar);
    bit7z::BitInputArchive(extractor, fixtures::wide(archive.string())).extractCheckedTo(dir.wide("out"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 128;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const std::string error = bit7ztest::errorOf(
        [&] { bit7z::BitInputArchive(extractor, fixtures::wide(archive.string())).extractCheckedTo(dir.wide("out")); });
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(error, "no error");
    std::string deep;
    for (int level = 0; level < 1500; ++level) {
        deep += "d/";
    }
    EXPECT_EQ(fixtures::readFile(dir / "out" / (deep + "first.txt")), "deep");
    EXPECT_EQ(fixtures::readFile(dir / "out" / (deep + "second.txt")), "deep");
    for (const auto& entry : fs::directory_iterator(dir / "out")) {
        EXPECT_EQ(entry.path().filename(), "d");
    }
}

// The archive itself puts a file where it made a folder: in the hidden folder already, that
// file is skipped and the items after it land.
TEST(CheckedExtraction, AFileTheArchiveBlocksItselfIsSkipped) {
    fixtures::TempDir dir;
    const fs::path archive = dir / "clash.tar";
    const auto made = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w") as tar:
    for name, kind in (("first.txt", tarfile.REGTYPE), ("x", tarfile.DIRTYPE), ("x/in.txt", tarfile.REGTYPE),
                       ("x", tarfile.REGTYPE), ("last.txt", tarfile.REGTYPE)):
        info = tarfile.TarInfo(name)
        info.type = kind
        data = name.encode() if kind == tarfile.REGTYPE else b""
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
)",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Tar);
    const bit7z::BitInputArchive input(extractor, fixtures::wide(archive.string()));
    EXPECT_EQ(bit7ztest::errorOf([&] { input.extractCheckedTo(dir.wide("out")); }),
              "Failed to create the output file: x: Is a directory");
    EXPECT_EQ(
        fixtures::snapshot(dir / "out"),
        (Snapshot{{"first.txt", "first.txt"}, {"last.txt", "last.txt"}, {"x", "<dir>"}, {"x/in.txt", "x/in.txt"}}));
}

// Writing that fails inside the run (a file-size limit stands for a full disk) ends it like a
// stop: the items finished before stay, the one being written goes.
TEST(CheckedExtraction, AFailedWriteKeepsTheItemsBefore) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/a.txt", "small");
    fixtures::writeFile(dir / "src/b.bin", kSecond);
    const fs::path archive = dir / "two.7z";
    bit7ztest::mustRun({"7z", "a", "-bd", "-ms=off", archive.string(), "a.txt", "b.bin"}, dir / "src");
    const auto outcome = fixtures::inChild(
        [&] {
            const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
            const bit7z::BitInputArchive input(extractor, fixtures::wide(archive.string()));
            return bit7ztest::errorOf([&] { input.extractCheckedTo(dir.wide("out")); });
        },
        {.fileSize = 1 << 20, .addressSpace = {}});
    EXPECT_EQ(outcome.report, "Failed to extract the archive");
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Snapshot{{"a.txt", "small"}}));
}

}  // namespace
