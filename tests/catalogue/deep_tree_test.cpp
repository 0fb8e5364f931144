// Deep trees in archives that list only their files, so that the catalogue makes every folder
// itself: real ones load whole, however long their names; a name nested so deep that its
// folders would outweigh the archive's own listing many times over is refused.
#include "bit7z/bitexception.hpp"
#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using catalogue_test::readInto;
using catalogue_test::stepsToTheTop;
using Internals = CatalogueInternals;

// Writes a zip of empty files (zipfile adds no folder items) named by a Python expression.
void zipOfFiles(const fixtures::fs::path& archive, const std::string& names) {
    const auto made = fixtures::python("import sys, zipfile\n"
                                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                       "    for name in " +
                                           names +
                                           ":\n"
                                           "        z.writestr(name, '')\n",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
}

struct DeepTree {
    const char* label;
    const char* names;
    std::size_t entries;  // items and implicit folders
    int depth;  // of the deepest file
};

// The shapes in which implicit folders weigh most against the paths: folders that hold one
// file each, and long names high up, which every level below repeats.
const DeepTree realTrees[] = {
    {"20 levels of 255-character names, a file in each",
     "['/'.join('%02d' % k + 'x' * 253 for k in range(level)) + '/f.txt' for level in range(1, 21)]", 40, 20},
    {"400 files alone under a 255-character folder and 19 one-letter ones",
     "['%03d' % i + 'x' * 252 + '/' + 'a/' * 19 + 'f' for i in range(400)]", 8400, 20},
    {"one file 1,000 one-letter levels down", "['d/' * 1000 + 'f']", 1001, 1000},
};

TEST(CatalogueDeepTree, RealTreesLoadWhole) {
    fixtures::TempDir dir;
    for (const DeepTree& tree : realTrees) {
        SCOPED_TRACE(tree.label);
        zipOfFiles(dir / "tree.zip", tree.names);
        CFileManger catalogue(L"test");
        ASSERT_NO_THROW(readInto(catalogue, dir / "tree.zip", bit7z::BitFormat::Zip, 1));
        EXPECT_EQ(Internals::nodes(catalogue).size(), tree.entries);
        int deepest = 0;
        for (const auto& [index, entry] : Internals::nodes(catalogue)) {
            deepest = std::max(deepest, stepsToTheTop(&entry, tree.depth));
        }
        EXPECT_EQ(deepest, tree.depth);
    }
}

// 2,500 one-letter levels: 5 KB of names whose folders would take some 50 MB. The refusal
// leaves the catalogue empty with the archive's summary, and the catalogue serves again.
TEST(CatalogueDeepTree, NestingFarDeeperThanTheListingIsRefused) {
    fixtures::TempDir dir;
    zipOfFiles(dir / "deep.zip", "['d/' * 2500 + 'f']");
    zipOfFiles(dir / "fine.zip", "['a/b/c']");
    CFileManger catalogue(L"test");
    try {
        readInto(catalogue, dir / "deep.zip", bit7z::BitFormat::Zip, 1);
        ADD_FAILURE() << "the load did not fail";
    } catch (const bit7z::BitException& failure) {
        EXPECT_EQ(failure.code(), std::errc::filename_too_long);
        EXPECT_STREQ(failure.what(), "The archive nests its entries too deeply to catalogue");
    }
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_TRUE(Internals::folders(catalogue).empty());
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 1u);

    readInto(catalogue, dir / "fine.zip", bit7z::BitFormat::Zip, 1);
    EXPECT_EQ(Internals::nodes(catalogue).size(), 3u);
}

}  // namespace
