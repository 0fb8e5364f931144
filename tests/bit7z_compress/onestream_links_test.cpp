// The formats that hold one file's data have no link entries: a link given to them is
// compressed as the regular file it leads to, as gzip compresses a link it is told to, and a
// link to anything else is refused.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;
using bit7z::BitFileCompressor;

// Runs each test for the formats listed at the end of the file, given as pointers to the library's
// format objects. SetUp builds one regular file and links to it, to a folder, to a device, to a
// pipe and to nothing. The tests compress a link into the path from archiveFor, then either
// compare storedData with the file's content or check the refusal.
class OneStreamLinks : public testing::TestWithParam<const bit7z::BitInOutFormat*> {
protected:
    void SetUp() override {
        fixtures::writeFile(dir / "data/target.txt", "the target's data\n");
        fixtures::fs::create_symlink("data/target.txt", dir / "link");
        // Leads to the file in two steps, chain to link to data/target.txt, so following just one
        // link is not enough.
        fixtures::fs::create_symlink("link", dir / "chain");
        // Files under /proc report a size of 0 although reading them yields data, so code that
        // trusted the reported size would store nothing.
        fixtures::fs::create_symlink("/proc/self/cmdline", dir / "proc");
        fixtures::fs::create_symlink("nowhere", dir / "dangling");
        // The link names itself, so resolving it ends with the system's error for too many links.
        fixtures::fs::create_symlink("loop", dir / "loop");
        fixtures::fs::create_symlink("data", dir / "folder");
        fixtures::fs::create_symlink("/dev/null", dir / "device");
        // Opening a pipe for reading waits for a writer, and there is none here: a compressor that
        // opened it before checking its type would hang the test.
        ASSERT_EQ(::mkfifo((dir / "data/pipe").c_str(), 0600), 0);
        fixtures::fs::create_symlink("data/pipe", dir / "pipe");
    }

    // The extension brings its own dot, so link becomes link.gz for GZip.
    fixtures::fs::path archiveFor(const std::string& name) const {
        return dir / (name + fixtures::narrow(GetParam()->extension()));
    }
    // The data the engine's tool extracts from the archive.
    std::string storedData(const fixtures::fs::path& archive) const {
        // The folder is named after the archive, for example out-link.gz, so archives extracted in
        // one test do not mix.
        const auto extracted = toolExtract(archive, dir / ("out-" + archive.filename().string()));
        // Any count other than one gives a text such as <2 files>, which makes the caller's
        // comparison fail with a readable value instead of indexing a missing element.
        return extracted.size() == 1 ? extracted[0].second : "<" + std::to_string(extracted.size()) + " files>";
    }

    fixtures::TempDir dir;
};

TEST_P(OneStreamLinks, LinkToAFileStoresTheFilesData) {
    const BitFileCompressor compressor(library(), *GetParam());
    compressor.compress({dir.wide("link")}, archiveFor("link").wstring());
    EXPECT_EQ(storedData(archiveFor("link")), "the target's data\n");
    compressor.compressFiles({dir.wide("chain")}, archiveFor("chain").wstring());
    EXPECT_EQ(storedData(archiveFor("chain")), "the target's data\n");
    // A file that reads as empty is read to its end through the link too.
    compressor.compress({dir.wide("proc")}, archiveFor("proc").wstring());
    // The compressor runs inside the test's process, so /proc/self means the same process for both
    // reads and the contents agree.
    EXPECT_EQ(storedData(archiveFor("proc")), fixtures::readFile("/proc/self/cmdline"));
}

TEST_P(OneStreamLinks, LinkToAnythingElseIsRefusedAndNothingIsWritten) {
    const BitFileCompressor compressor(library(), *GetParam());
    // The % marks where the link's full path goes, which is known only once the temporary folder
    // exists.
    const std::pair<const char*, const char*> cases[] = {
        {"dangling", "Cannot follow the link \"%\": No such file or directory"},
        {"loop", "Cannot follow the link \"%\": Too many levels of symbolic links"},
        {"folder", "Cannot compress the link \"%\": it leads to a folder, not a regular file"},
        {"device", "Cannot compress the link \"%\": it leads to a device, pipe or socket, not a regular file"},
        {"pipe", "Cannot compress the link \"%\": it leads to a device, pipe or socket, not a regular file"},
    };
    for (const auto& [name, text] : cases) {
        std::string expected = text;
        expected.replace(expected.find('%'), 1, (dir / name).string());
        const auto archive = archiveFor(name);
        const std::string message = failureOf([&] { compressor.compress({dir.wide(name)}, archive.wstring()); });
        // Only the start is compared, because the description of the error code may follow the
        // text.
        EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
        EXPECT_FALSE(fixtures::fs::exists(archive)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, OneStreamLinks, testing::Values(&BitFormat::GZip, &BitFormat::BZip2, &BitFormat::Xz),
                         [](const auto& row) { return fixtures::narrow(row.param->extension()).substr(1); });

}  // namespace
