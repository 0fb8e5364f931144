// Files whose size reads as 0 but that hold data (procfs, sysfs, some FUSE files) are stored
// with their data in every format, as a plain read gives it.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;
using bit7z::BitFileCompressor;

// This process's command line: the compressor runs here, so it reads what the test reads, and
// it does not change between reads (unlike /proc/cpuinfo's clock rates).
const fixtures::fs::path kProcFile = "/proc/self/cmdline";

class ZeroSize : public testing::TestWithParam<const bit7z::BitInOutFormat*> {};

TEST_P(ZeroSize, FileIsStoredWithTheDataAPlainReadGives) {
    const bit7z::BitInOutFormat& format = *GetParam();
    ASSERT_EQ(fixtures::fs::file_size(kProcFile), 0u);
    const std::string expected = fixtures::readFile(kProcFile);
    ASSERT_FALSE(expected.empty());
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "empty", "");
    std::vector<std::wstring> inputs{kProcFile.wstring()};
    std::vector<std::pair<std::string, std::string>> stored{{"cmdline", expected}};
    if (format.hasMultipleItems()) {
        // A file that is really empty stays empty beside it.
        inputs.push_back(dir.wide("empty"));
        stored = {{"cmdline", expected}, {"empty", ""}};
    }
    const auto archive = dir / ("proc" + fixtures::narrow(format.extension()));
    BitFileCompressor(library(), format).compress(inputs, archive.wstring());
    ASSERT_TRUE(toolTests(archive));
    auto extracted = toolExtract(archive, dir / "out");
    if (!format.hasMultipleItems()) {
        ASSERT_EQ(extracted.size(), 1u);
        extracted[0].first = "cmdline";  // xz and bzip2 name the data after the archive
    }
    EXPECT_EQ(extracted, stored);
}

INSTANTIATE_TEST_SUITE_P(Formats, ZeroSize,
                         testing::Values(&BitFormat::SevenZip, &BitFormat::Zip, &BitFormat::Tar, &BitFormat::Wim,
                                         &BitFormat::Xz, &BitFormat::GZip, &BitFormat::BZip2),
                         [](const auto& row) { return fixtures::narrow(row.param->extension()).substr(1); });

// The data of such files is held in memory until the engine takes it, so what they may hold is
// bounded: one that gives more (the page map of a process gives 8 bytes for every page of its
// address space) is refused rather than filling memory, and nothing is written.
TEST(ZeroSizeFile, ThatGivesTooMuchDataIsRefused) {
    fixtures::TempDir dir;
    const std::string message = failureOf([&] {
        BitFileCompressor(library(), BitFormat::Tar).compressFiles({L"/proc/self/pagemap"}, dir.wide("map.tar"));
    });
    EXPECT_EQ(message.rfind("Cannot read \"/proc/self/pagemap\": its size reads as 0", 0), 0u) << message;
    EXPECT_FALSE(fixtures::fs::exists(dir / "map.tar"));
}

}  // namespace
