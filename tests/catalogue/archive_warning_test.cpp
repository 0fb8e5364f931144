// What the engine says of the archive as a whole, as the last load kept it.
#include "catalogue_support.h"

#include <gtest/gtest.h>

namespace {

using catalogue_test::readInto;

TEST(CatalogueArchiveWarning, ACutArchiveIsSaidToBeDamagedUntilTheNextLoad) {
    fixtures::TempDir dir;
    catalogue_test::writeTree(dir / "in", {{"a.txt", std::string(5000, 'a')}, {"b.txt", std::string(5000, 'b')}});
    catalogue_test::runOrFail({"zip", "-q0", (dir / "s.zip").string(), "a.txt", "b.txt"}, dir / "in");
    catalogue_test::runOrFail({"tar", "cf", (dir / "s.tar").string(), "a.txt", "b.txt"}, dir / "in");
    const std::string zip = fixtures::readFile(dir / "s.zip");
    fixtures::writeFile(dir / "cut.zip", zip.substr(0, zip.find("PK\x01\x02")));
    fixtures::writeFile(dir / "cut.tar", fixtures::readFile(dir / "s.tar").substr(0, 7000));
    const std::wstring cutShort = L"the archive is cut short (unexpected end of data)";

    CFileManger catalogue(L"test");
    EXPECT_EQ(catalogue.archiveWarning(), L"");
    EXPECT_FALSE(catalogue.archiveDamaged());
    for (const auto& [archive, format] :
         {std::pair{"cut.zip", &bit7z::BitFormat::Zip}, std::pair{"cut.tar", &bit7z::BitFormat::Tar}}) {
        SCOPED_TRACE(archive);
        readInto(catalogue, dir / archive, *format);
        EXPECT_EQ(catalogue.archiveWarning(), cutShort);
        EXPECT_TRUE(catalogue.archiveDamaged());
        EXPECT_NE(catalogue.getFileInfoForIndex(0), nullptr);  // what was read is listed
        const CFileManger copy(catalogue);
        EXPECT_EQ(copy.archiveWarning(), cutShort);
        EXPECT_TRUE(copy.archiveDamaged());
        CFileManger assigned(L"test");
        assigned = catalogue;
        EXPECT_TRUE(assigned.archiveDamaged());
    }

    readInto(catalogue, dir / "s.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.archiveWarning(), L"");
    EXPECT_FALSE(catalogue.archiveDamaged());

    // A load that fails keeps nothing of the archive read before it.
    readInto(catalogue, dir / "cut.zip", bit7z::BitFormat::Zip);
    fixtures::writeFile(dir / "none.zip", "not an archive");
    EXPECT_ANY_THROW(readInto(catalogue, dir / "none.zip", bit7z::BitFormat::Zip));
    EXPECT_EQ(catalogue.archiveWarning(), L"");
    EXPECT_FALSE(catalogue.archiveDamaged());
}

}  // namespace
