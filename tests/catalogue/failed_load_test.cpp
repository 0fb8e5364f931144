// A Cread that fails leaves the catalogue empty, whatever the archive read before held.
#include "bit7z/bitexception.hpp"
#include "catalogue_support.h"

#include <gtest/gtest.h>

namespace {

using catalogue_test::readInto;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;
using Internals = CatalogueInternals;

TEST(FailedLoad, LeavesNothingOfTheArchiveReadBefore) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/one.txt", "1"}, {"a/two.txt", "2"}, {"b.txt", "3"}});
    sevenZipOrFail({"a", (dir / "good.7z").string(), "a", "b.txt"}, dir / "in");
    fixtures::writeFile(dir / "bad.7z", "7z\xBC\xAF\x27\x1C not really an archive");
    sevenZipOrFail({"a", "-psecret", "-mhe=on", (dir / "locked.7z").string(), "b.txt"}, dir / "in");

    for (const char* failing : {"bad.7z", "locked.7z", "missing.7z"}) {
        CFileManger catalogue(L"test");
        readInto(catalogue, dir / "good.7z", bit7z::BitFormat::SevenZip);
        ASSERT_FALSE(Internals::nodes(catalogue).empty());
        EXPECT_THROW(readInto(catalogue, dir / failing, bit7z::BitFormat::SevenZip), bit7z::BitException) << failing;
        EXPECT_TRUE(Internals::nodes(catalogue).empty()) << failing;
        EXPECT_TRUE(Internals::folders(catalogue).empty()) << failing;
        EXPECT_EQ(Internals::entryCounter(catalogue), 0u) << failing;
    }
}

}  // namespace
