// Split output: name.001, name.002 ..., every part but the last of exactly the volume size.
#include "bit7z_compress_support.h"

#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>

namespace {

using namespace compresstesting;

// The input is 290,000 bytes, of which 250,000 are random and hardly shrink. Three parts of 65,536
// bytes hold 196,608, too few; four hold 262,144, which leaves about 12,000 bytes for the
// compressed text and the headers. So four parts are expected.
TEST(Volumes, SevenZipSplitsIntoPartsOfTheVolumeSize) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "in/data.bin", fixtures::randomData(250000));
    fixtures::writeFile(dir / "in/text.txt", fixtures::textData(40000));
    constexpr std::uint64_t kVolume = 64 * 1024;
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.setVolumeSize(kVolume);
    compressor.compress({dir.wide("in")}, dir.wide("out/split.7z"));

    std::vector<std::uintmax_t> sizes;
    // Five names are tried although four parts are expected, so that one part too many shows in
    // the count.
    for (const char* part : {"split.7z.001", "split.7z.002", "split.7z.003", "split.7z.004", "split.7z.005"}) {
        if (fixtures::fs::exists(dir / "out" / part)) {
            sizes.push_back(fixtures::fs::file_size(dir / "out" / part));
        }
    }
    // Must stop the test on a mismatch: sizes.back() below needs a list that is not empty.
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_FALSE(fixtures::fs::exists(dir / "out/split.7z"));
    for (std::size_t index = 0; index + 1 < sizes.size(); ++index) {
        EXPECT_EQ(sizes[index], kVolume);
    }
    EXPECT_LE(sizes.back(), kVolume);

    // Both readers get only the first part and have to find the others by name.
    toolExtract(dir / "out/split.7z.001", dir / "tool");
    EXPECT_EQ(fixtures::snapshot(dir / "tool/in"), fixtures::snapshot(dir / "in"));
    bit7z::BitExtractor(library(), bit7z::BitFormat::SevenZip).extract(dir.wide("out/split.7z.001"), dir.wide("ours"));
    EXPECT_EQ(fixtures::snapshot(dir / "ours/in"), fixtures::snapshot(dir / "in"));
}

TEST(Volumes, ZeroMeansOneFile) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", "a\n");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::Zip);
    compressor.setVolumeSize(0);
    compressor.compress({dir.wide("a.txt")}, dir.wide("one.zip"));
    EXPECT_TRUE(toolTests(dir / "one.zip"));
    // A first volume here would mean that 0 had been taken as a size to split by.
    EXPECT_FALSE(fixtures::fs::exists(dir / "one.zip.001"));
}

}  // namespace
