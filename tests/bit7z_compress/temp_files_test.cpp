// The hidden files an archive is written to before it takes its name: they fit beside every
// name the file system takes, and a writer removes what killed writers of the same archive
// left (unlocked files of its own pattern), never another archive's, never a locked one.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"
#include "platform/descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

// A name of the given length in bytes, ending in ".7z"; the two-byte "é" puts UTF-8
// sequences where a shortened name is cut.
std::string archiveName(std::size_t length, char fill = 'n') {
    std::string name;
    while (name.size() + 3 < length) {
        name += name.size() % 3 == 2 && name.size() + 5 <= length ? "\xc3\xa9" : std::string(1, fill);
    }
    return name + ".7z";
}

// What a killed writer of the archive left: the archive's temporary name with a random part.
std::string leftoverOf(const std::string& archive, const std::string& random = "k3v9q0x2m1b7c4z") {
    return "." + archive + "." + random + ".tmp";
}

TEST(TempFiles, EveryNameTheFileSystemTakesCanBeCreatedAndUpdated) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "in/a.txt", "a\n");
    fixtures::writeFile(dir / "in/b.txt", "b\n");
    for (const std::size_t length : {200, 234, 235, 240, 254, 255}) {
        const std::string name = archiveName(length);
        ASSERT_EQ(name.size(), length);
        bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
        compressor.compress({dir.wide("in/a.txt")}, dir.wide(fs::path("out") / name));
        compressor.compress({dir.wide("in/b.txt")}, dir.wide(fs::path("out") / name));
        EXPECT_EQ(listPaths(dir / "out" / name).size(), 2u) << length;
        EXPECT_EQ(namesIn(dir / "out"), std::vector<std::string>{name}) << length;
        fs::remove(dir / "out" / name);
    }
}

TEST(TempFiles, LeftoversOfTheSameArchiveGoTheRestStays) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "in/a.txt", "a\n");
    const fs::path out = dir / "out";
    const std::string dead = leftoverOf("a.7z");
    const std::string held = leftoverOf("a.7z", "0000000000000zz");
    const std::vector<std::string> kept = {
        leftoverOf("b.7z"),  // another archive's
        leftoverOf("a.7z.001"),  // a volume's of a set named a.7z
        "." + std::string("a.7z") + ".k3v9q0x2m1b7c4.tmp",  // not the pattern: 14 random characters
        "." + std::string("a.7z") + ".K3V9Q0X2M1B7C4Z.tmp",  // nor capitals
        held,
    };
    for (const auto& name : kept) {
        fixtures::writeFile(out / name, "not mine\n");
    }
    fixtures::writeFile(out / dead, "dead\n");
    fs::create_directory(out / leftoverOf("a.7z", "folder000000000"));
    fs::create_symlink(out / dead, out / leftoverOf("a.7z", "link00000000000"));
    const arcbridge::platform::Descriptor lock(::open((out / held).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(lock.get(), LOCK_EX), 0);

    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.compress({dir.wide("in/a.txt")}, dir.wide("out/a.7z"));
    std::vector<std::string> expected = kept;
    expected.push_back("a.7z");
    expected.push_back(leftoverOf("a.7z", "folder000000000"));
    expected.push_back(leftoverOf("a.7z", "link00000000000"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(out), expected);
}

}  // namespace
