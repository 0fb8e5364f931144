// The catalogue's name encoding: detected by default and reported, set by the host, refused
// when unknown.
#include "catalogue_support.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "fixtures/legacy_names.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> found(CFileManger& catalogue, const std::wstring& name) {
    std::vector<FileInfo*> results;
    catalogue.find(name, CFileManger::FindByName, false, &results);
    return catalogue_test::paths(results);
}

TEST(CatalogueNameEncoding, TheEncodingUsedIsReportedAndTheHostsSettingWins) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", {"文档/报告.txt", "照片/夏天.jpg"}, "gbk");
    CFileManger catalogue(L"arcbridge-catalogue-tests");
    EXPECT_EQ(catalogue.nameEncoding(), L"UTF-8");
    catalogue_test::readInto(catalogue, dir / "a.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.nameEncoding(), L"GB18030");
    EXPECT_EQ(found(catalogue, L"报告.txt"), (std::vector<std::string>{"文档/报告.txt"}));

    catalogue.setNameEncoding(L"BIG5");
    catalogue_test::readInto(catalogue, dir / "a.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.nameEncoding(), L"BIG5");
    EXPECT_TRUE(found(catalogue, L"报告.txt").empty());

    catalogue.setNameEncoding(L"NO-SUCH");
    try {
        catalogue_test::readInto(catalogue, dir / "a.zip", bit7z::BitFormat::Zip);
        ADD_FAILURE() << "an unknown encoding was taken";
    } catch (const bit7z::BitException& error) {
        EXPECT_STREQ(error.what(), "Unknown name encoding: NO-SUCH");
    }

    // Names that are all UTF-8 pay for no detection and report UTF-8.
    fixtures::makeLegacyZip(dir / "utf8.zip", {"été.txt"}, "utf-8");
    catalogue.setNameEncoding(L"");
    catalogue_test::readInto(catalogue, dir / "utf8.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.nameEncoding(), L"UTF-8");
}

// A tar name that is not UTF-8 reaches the host escaped, one character for each byte.
TEST(CatalogueNameEncoding, BytesOfATarNameAreEscaped) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/bad\xffname", "x");
    const auto made = fixtures::run({"tar", "-cf", (dir / "a.tar").string(), "bad\xffname"}, dir / "src");
    ASSERT_EQ(made.status, 0) << made.output;
    CFileManger catalogue(L"arcbridge-catalogue-tests");
    catalogue_test::readInto(catalogue, dir / "a.tar", bit7z::BitFormat::Tar);
    std::vector<FileInfo*> results;
    catalogue.find(L"bad\xEFFFname", CFileManger::FindByName, false, &results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->fullPath, L"bad\xEFFFname");
}

}  // namespace

namespace {

// "\" is a folder's separator only in names made on DOS or Windows: a tar's `report\2024.txt`
// is a file beside the file `report`; a zip of a FAT host lists `docs\f1.txt` under `docs`.
TEST(CatalogueNameEncoding, BackslashFollowsTheEntrysOrigin) {
    fixtures::TempDir dir;
    catalogue_test::writeTree(dir / "src", {{"report", "r"}, {"report\\2024.txt", "y"}});
    catalogue_test::runOrFail({"tar", "--no-unquote", "-cf", (dir / "u.tar").string(), "report", "report\\2024.txt"},
                              dir / "src");
    CFileManger catalogue(L"arcbridge-catalogue-tests");
    catalogue_test::readInto(catalogue, dir / "u.tar", bit7z::BitFormat::Tar);
    std::vector<FileInfo*> top;
    catalogue.find(L"\\", CFileManger::FindByFolder, false, &top);
    ASSERT_EQ(top.size(), 2u);
    for (const FileInfo* entry : top) {
        EXPECT_FALSE(entry->isDir) << fixtures::narrow(entry->fullPath);
    }
    EXPECT_EQ(found(catalogue, L"report\uF05C2024.txt"), (std::vector<std::string>{"report\uF05C2024.txt"}));

    fixtures::makeLegacyZip(dir / "w.zip", {"docs\\f1.txt"}, "ascii");
    catalogue_test::readInto(catalogue, dir / "w.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(found(catalogue, L"f1.txt"), (std::vector<std::string>{"docs/f1.txt"}));
}

}  // namespace
