// Tar keeps what GNU tar and bsdtar keep: owners by number and name (numbers past the ustar
// fields' range too), hard links as links, and times to the nanosecond in pax headers.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

void setTime(const fs::path& file, long nanoseconds) {
    const struct timespec times[2] = {{1577934245, nanoseconds}, {1577934245, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(TarMetadata, OwnersHardLinksAndNanosecondsAreKept) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving files other owners needs root";
    }
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/f.txt", "shared data");
    fixtures::writeFile(dir / "src/g.txt", "far owner");
    fs::create_hard_link(dir / "src/f.txt", dir / "src/h.txt");
    ASSERT_EQ(::chown((dir / "src/f.txt").c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chown((dir / "src/g.txt").c_str(), 3000000, 3000001), 0);
    setTime(dir / "src/f.txt", 123456789);
    setTime(dir / "src/g.txt", 987654321);
    bit7z::BitFileCompressor(library(), bit7z::BitFormat::Tar).compress({dir.wide("src")}, dir.wide("a.tar"));

    const auto listed = fixtures::run({"tar", "--full-time", "--numeric-owner", "-tvf", (dir / "a.tar").string()});
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("1234/5678"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("3000000/3000001"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("03:04:05.123456789 src/f.txt"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("src/h.txt link to src/f.txt"), std::string::npos) << listed.output;
    const auto named = fixtures::run({"tar", "-tvf", (dir / "a.tar").string(), "src"});
    EXPECT_NE(named.output.find("root/root"), std::string::npos) << named.output;

    fs::create_directories(dir / "out");
    const auto extracted = fixtures::run({"tar", "-xpf", (dir / "a.tar").string()}, dir / "out");
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    struct stat f {};
    struct stat g {};
    struct stat h {};
    ASSERT_EQ(::stat((dir / "out/src/f.txt").c_str(), &f), 0);
    ASSERT_EQ(::stat((dir / "out/src/g.txt").c_str(), &g), 0);
    ASSERT_EQ(::stat((dir / "out/src/h.txt").c_str(), &h), 0);
    EXPECT_EQ(f.st_uid, 1234u);
    EXPECT_EQ(f.st_gid, 5678u);
    EXPECT_EQ(g.st_uid, 3000000u);
    EXPECT_EQ(g.st_gid, 3000001u);
    EXPECT_EQ(f.st_ino, h.st_ino);
    EXPECT_EQ(f.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(g.st_mtim.tv_nsec, 987654321);
    EXPECT_EQ(fixtures::readFile(dir / "out/src/h.txt"), "shared data");
}

}  // namespace
