// Split sets: the ".001" path opens as the concatenation of its volumes, and the Split
// descriptor lets the engine join them itself through the volume callback.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

namespace {

namespace fs = fixtures::fs;

struct SplitSet {
    fixtures::TempDir dir;
    fs::path source = bit7ztest::makeSourceTree(dir);

    SplitSet() {
        const fixtures::CommandResult result =
            fixtures::sevenZip({"a", "-v20k", "-mx=0", (dir / "set.7z").string(), "."}, source);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(fs::exists(dir / "set.7z.004"));
    }
    std::wstring first() const { return dir.wide("set.7z.001"); }
};

TEST(SplitSets, TheFirstVolumeOpensAsTheWholeArchive) {
    for (const bit7z::BitInFormat* format :
         {static_cast<const bit7z::BitInFormat*>(&bit7z::BitFormat::SevenZip), &bit7z::BitFormat::Auto}) {
        SCOPED_TRACE(static_cast<int>(format->value()));
        const SplitSet set;
        const bit7z::BitExtractor extractor(bit7ztest::engine(), *format);
        extractor.extract(set.first(), set.dir.wide("out"));
        EXPECT_EQ(fixtures::snapshot(set.dir / "out"), fixtures::snapshot(set.source));

        const bit7z::BitArchiveReader reader(bit7ztest::engine(), set.first(), *format);
        EXPECT_EQ(reader.detectedFormat(), bit7z::BitFormat::SevenZip);
        EXPECT_EQ(reader.filesCount(), 6u);
    }
}

TEST(SplitSets, TheSplitDescriptorJoinsTheVolumesIntoOneItem) {
    const SplitSet set;
    std::string joined;
    for (const char* volume : {"set.7z.001", "set.7z.002", "set.7z.003", "set.7z.004", "set.7z.005"}) {
        if (fs::exists(set.dir / volume)) {
            joined += fixtures::readFile(set.dir / volume);
        }
    }
    const bit7z::BitArchiveReader reader(bit7ztest::engine(), set.first(), bit7z::BitFormat::Split);
    ASSERT_EQ(reader.itemsCount(), 1u);
    EXPECT_EQ(reader.items().at(0).path(), L"set.7z");
    EXPECT_EQ(reader.size(), joined.size());

    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Split);
    extractor.extract(set.first(), set.dir.wide("out"));
    EXPECT_EQ(fixtures::readFile(set.dir / "out/set.7z"), joined);
}

}  // namespace
