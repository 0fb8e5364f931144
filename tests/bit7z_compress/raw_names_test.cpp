// File names that are not UTF-8 on the disk come back as the same bytes through compression and
// extraction, as the engine's own tool and tar keep them; UTF-8 names are written flagged as such.
#include "bit7z_compress_support.h"

#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

// A byte 0xFF, Latin-1 bytes, a lone continuation byte, and a UTF-8 name beside them.
const std::vector<std::string> kRawNames{"bad\xffname",
                                         "caf\xe9 \xfc"
                                         "ber.txt",
                                         "x\x80y", "\xc3\xa9t\xc3\xa9.txt"};

void makeRawTree(const fs::path& root) {
    for (const std::string& name : kRawNames) {
        fixtures::writeFile(root / "top" / name, name);
    }
    fixtures::writeFile(root / "top" /
                            "in\xa0"
                            "folder" /
                            "f",
                        "f");
}

struct RawCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
};

class RawNames : public testing::TestWithParam<RawCase> {};

TEST_P(RawNames, CompressionAndExtractionKeepTheBytes) {
    fixtures::TempDir dir;
    makeRawTree(dir / "source");
    const auto expected = fixtures::snapshot(dir / "source");
    const fs::path archive = dir / GetParam().archive;
    bit7z::BitFileCompressor compressor(library(), GetParam().format);
    compressor.compress({arcbridge::platform::fromUtf8((dir / "source/top").string())}, archive.wstring());

    // The engine's own tool reads the same bytes back.
    EXPECT_EQ(toolExtract(archive, dir / "tool"), expected);
    bit7z::BitExtractor extractor(library(), GetParam().format);
    extractor.extract(archive.wstring(), dir.wide("ours"));
    EXPECT_EQ(fixtures::snapshot(dir / "ours"), expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, RawNames,
                         testing::Values(RawCase{"SevenZip", bit7z::BitFormat::SevenZip, "a.7z"},
                                         RawCase{"Zip", bit7z::BitFormat::Zip, "a.zip"},
                                         RawCase{"Tar", bit7z::BitFormat::Tar, "a.tar"}),
                         [](const testing::TestParamInfo<RawCase>& param) { return std::string(param.param.name); });

TEST(RawNames, ATarMadeByGnuTarKeepsItsBytes) {
    fixtures::TempDir dir;
    makeRawTree(dir / "source");
    const auto made = fixtures::run({"tar", "-cf", (dir / "gnu.tar").string(), "top"}, dir / "source");
    ASSERT_EQ(made.status, 0) << made.output;
    bit7z::BitExtractor extractor(library(), bit7z::BitFormat::Tar);
    extractor.extract(dir.wide("gnu.tar"), dir.wide("ours"));
    EXPECT_EQ(fixtures::snapshot(dir / "ours"), fixtures::snapshot(dir / "source"));
}

// A host hands back the escaped name it was shown and the file of those bytes is compressed.
TEST(RawNames, AnEscapedPathNamesTheFileOfThoseBytes) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "bad\xffname", "bytes");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.compress({dir.wide() + L"/bad\xEFFFname"}, dir.wide("a.7z"));
    EXPECT_EQ(toolExtract(dir / "a.7z", dir / "tool"),
              (std::vector<std::pair<std::string, std::string>>{{"bad\xffname", "bytes"}}));
}

// Our own zips never need detection: a name that is not ASCII is stored as UTF-8, flagged.
TEST(RawNames, ZipNamesAreWrittenAsFlaggedUtf8) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/\xc3\xa9t\xc3\xa9 \xe6\x96\x87.txt", "x");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::Zip);
    compressor.compress({dir.wide("src/\xc3\xa9t\xc3\xa9 \xe6\x96\x87.txt")}, dir.wide("a.zip"));
    const auto flags =
        fixtures::python("import sys, zipfile\n"
                         "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.flag_bits & 0x800, i.filename)\n",
                         {(dir / "a.zip").string()});
    EXPECT_EQ(flags.output, "2048 \xc3\xa9t\xc3\xa9 \xe6\x96\x87.txt\n");
}

}  // namespace
