// The archive's comment as the last load read it.
#include "catalogue_support.h"

#include <gtest/gtest.h>

namespace {

using catalogue_test::readInto;

TEST(CatalogueComment, ZipCommentIsReadAndFollowsTheLoadAndCopies) {
    fixtures::TempDir dir;
    const auto made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('a.txt', 'alpha')
    z.comment = 'Release 2.1\nsee notes'.encode()
)",
                                       {(dir / "commented.zip").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    catalogue_test::writeTree(dir / "in", {{"x.txt", "x"}});
    catalogue_test::sevenZipOrFail({"a", (dir / "plain.7z").string(), "x.txt"}, dir / "in");

    CFileManger catalogue(L"test");
    EXPECT_EQ(catalogue.archiveComment(), L"");
    readInto(catalogue, dir / "commented.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.archiveComment(), L"Release 2.1\nsee notes");
    EXPECT_EQ(CFileManger(catalogue).archiveComment(), L"Release 2.1\nsee notes");

    readInto(catalogue, dir / "plain.7z", bit7z::BitFormat::SevenZip);
    EXPECT_EQ(catalogue.archiveComment(), L"");
}

}  // namespace
