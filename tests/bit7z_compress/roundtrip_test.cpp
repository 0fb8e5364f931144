// Every writable format: the engine's tool accepts the archive, lists the expected entries,
// and both the tool and our reading side give back the same bytes.
#include "bit7z_compress_support.h"

#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

// One format under test and the file name its archive gets. The test compresses the shared tree,
// or one.txt alone if the format holds a single item, then extracts the archive with both the tool
// and BitExtractor. Both results must equal a snapshot of the inputs. The format is held by
// reference, so it must outlive the table, as the library's own constants do.
struct FormatCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
};

class RoundTrip : public testing::TestWithParam<FormatCase> {};

TEST_P(RoundTrip, ToolAndReaderGiveBackTheInputs) {
    const FormatCase& param = GetParam();
    fixtures::TempDir dir;
    makeTree(dir);
    const auto archive = dir / param.archive;
    bit7z::BitFileCompressor compressor(library(), param.format);
    // The level is set for every format, including Tar, which does not compress, so each one must
    // accept it.
    compressor.setCompressionLevel(bit7z::BitCompressionLevel::Ultra);

    Snapshot expected;
    if (param.format.hasMultipleItems()) {
        compressor.compress({dir.wide("top"), dir.wide("one.txt")}, archive.wstring());
        std::vector<std::string> paths = listPaths(archive);
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths,
                  (std::vector<std::string>{"one.txt", "top", "top/a.txt", "top/empty", "top/sub", "top/sub/b.bin"}));
        // The inputs move into a folder of their own so that the snapshot has the same relative
        // names as the extracted trees and leaves out the archive beside them. This must wait
        // until compression is done, since the compressor reads them from their first place.
        fixtures::fs::create_directories(dir / "source");
        fixtures::fs::rename(dir / "top", dir / "source/top");
        fixtures::fs::rename(dir / "one.txt", dir / "source/one.txt");
        expected = fixtures::snapshot(dir / "source");
    } else {
        compressor.compress({dir.wide("one.txt")}, archive.wstring());
        // A fatal check, since the rest of the test assumes one entry.
        ASSERT_EQ(listArchive(archive).size(), 1u);
        expected = {{"one.txt", fixtures::readFile(dir / "one.txt")}};
    }
    EXPECT_TRUE(toolTests(archive));

    Snapshot byTool = toolExtract(archive, dir / "tool");
    bit7z::BitExtractor extractor(library(), param.format);
    extractor.extract(archive.wstring(), dir.wide("ours"));
    Snapshot byReader = fixtures::snapshot(dir / "ours");
    if (!param.format.hasMultipleItems()) {
        // Single-stream formats name their one entry after the archive, not the input.
        ASSERT_EQ(byTool.size(), 1u);
        // Both sizes are asserted before the first elements are renamed below.
        ASSERT_EQ(byReader.size(), 1u);
        // With the names made equal, the comparisons below test the data alone.
        byTool[0].first = byReader[0].first = "one.txt";
    }
    EXPECT_EQ(byTool, expected);
    EXPECT_EQ(byReader, expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(FormatCase{"SevenZip", bit7z::BitFormat::SevenZip, "out.7z"},
                                         FormatCase{"Zip", bit7z::BitFormat::Zip, "out.zip"},
                                         FormatCase{"BZip2", bit7z::BitFormat::BZip2, "out.bz2"},
                                         FormatCase{"Xz", bit7z::BitFormat::Xz, "out.xz"},
                                         FormatCase{"Wim", bit7z::BitFormat::Wim, "out.wim"},
                                         FormatCase{"Tar", bit7z::BitFormat::Tar, "out.tar"},
                                         FormatCase{"GZip", bit7z::BitFormat::GZip, "out.gz"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
