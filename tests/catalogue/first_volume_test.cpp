// A first volume is listed as what its extraction writes: the archive its set holds.
#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;

std::vector<std::wstring> names(const CFileManger& catalogue) {
    std::vector<std::wstring> found;
    for (const auto& [index, entry] : CatalogueInternals::nodes(catalogue)) {
        found.push_back(entry.fullPath);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The host hands Cread what getFileType_s answers for a first volume: the split format. The
// entries the set holds are listed, not one item that stands for the joined volumes.
TEST(FirstVolumeListing, ListsTheArchiveTheSetHolds) {
    struct Case {
        const char* name;
        std::vector<std::string> make;  // the engine tool's arguments; the archive's path last
        const char* listed;  // the name of the archive the volumes are split from
    };
    const std::vector<Case> cases = {
        {"split 7z", {"a", "-v300", "-mx0"}, "set.7z"},
        {"zip named .001", {"a", "-tzip"}, "one.001"},
    };
    for (const Case& c : cases) {
        fixtures::TempDir dir;
        writeTree(dir / "in", {{"a.txt", std::string(700, 'a')}, {"sub/b.txt", "beta"}});
        std::vector<std::string> args = c.make;
        args.push_back((dir / c.listed).string());
        args.push_back("a.txt");
        args.push_back("sub");
        sevenZipOrFail(args, dir / "in");
        const fixtures::fs::path first = fixtures::fs::exists(dir / (std::string(c.listed) + ".001"))
                                             ? dir / (std::string(c.listed) + ".001")
                                             : dir / c.listed;
        ASSERT_TRUE(fixtures::fs::exists(first)) << c.name;

        const bit7z::BitInFormat* told =
            CFileManger::getFileType_s(fixtures::wide(first.string()), SignatureFirst, false);
        ASSERT_NE(told, nullptr) << c.name;
        EXPECT_EQ(*told, bit7z::BitFormat::Split) << c.name;
        CFileManger catalogue(L"test");
        catalogue_test::readInto(catalogue, first, *told);
        EXPECT_THAT(names(catalogue), ::testing::ElementsAre(L"a.txt", L"sub\\", L"sub\\b.txt")) << c.name;
    }
}

}  // namespace
