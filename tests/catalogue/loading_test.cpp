#include "bit7z/bitexception.hpp"
#include "catalogue_support.h"
#include "fixtures/fixtures.h"
#include "session/process_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utime.h>

namespace {

using catalogue_test::listing;
using catalogue_test::readInto;
using catalogue_test::runOrFail;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;
using ::testing::ElementsAre;
using Internals = CatalogueInternals;

TEST(CatalogueLoading, ConstructionSetsTheAppFolderAndAnEmptyCatalogue) {
    CFileManger catalogue(L"ArcBridge-catalogue");
    EXPECT_EQ(appFolderName(), L"ArcBridge-catalogue");
    EXPECT_FALSE(catalogue.getRunState());
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_EQ(Internals::entryCounter(catalogue), 0u);
    // A new catalogue has a parent entry, unlike one that was cleared or whose load was stopped,
    // where the pointer is null.
    ASSERT_NE(Internals::parentEntry(catalogue), nullptr);
    EXPECT_FALSE(Internals::parentEntry(catalogue)->isParentEntry);
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 0u);
}

// Only the file a/b/c.txt is listed: arrangement adds b, then a, behind it.
TEST(CatalogueLoading, FileAloneGetsItsFoldersImplied) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/b/c.txt", "hello"}});
    sevenZipOrFail({"a", (dir / "only.7z").string(), "a/b/c.txt"}, dir / "in");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "only.7z", bit7z::BitFormat::SevenZip);
    EXPECT_THAT(listing(catalogue), ElementsAre("0 c.txt | a/b/ | a/b/c.txt | file | a/b/ |",
                                                "1 b | a/ | a/b/ | dir | a/ | c.txt", "2 a | / | a/ | dir | - | b"));
    EXPECT_EQ(Internals::entryCounter(catalogue), 3u);
    EXPECT_THAT(Internals::folders(catalogue), ElementsAre(::testing::Key(L"a\\"), ::testing::Key(L"a\\b\\")));
    const FileInfo* file = catalogue.getFileInfoForIndex(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->extension, L"txt");
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(file->crc, 0x3610A686u);  // CRC32 of "hello"
    EXPECT_EQ(catalogue.getFileInfoForIndex(1)->lastWriteTime, file->lastWriteTime);
    EXPECT_EQ(catalogue.getFileInfoForIndex(3), nullptr);

    const ArchiveInfo info = catalogue.getArchiveInfo();
    EXPECT_EQ(info.itemCount, 1u);
    EXPECT_EQ(info.folderCount, 0u);
    EXPECT_EQ(info.fileCount, 1u);
    EXPECT_EQ(info.totalSize, 5u);
    EXPECT_FALSE(info.hasPassword);
}

// Listed folders are used as they are; the first of two items with one path owns it.
TEST(CatalogueLoading, ListedFoldersHoldTheirEntriesAndTheFirstOfTwinsWins) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"docs/img/p.png", "png"}, {"docs/a.txt", "abc"}, {"top.txt", "top"}});
    runOrFail({"tar", "cf", (dir / "twice.tar").string(), "--no-recursion", "docs", "docs/img", "docs/img/p.png",
               "docs/a.txt", "docs", "top.txt"},
              dir / "in");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "twice.tar", bit7z::BitFormat::Tar);
    EXPECT_THAT(listing(catalogue),
                ElementsAre("0 docs | / | docs/ | dir | - | img a.txt",
                            "1 img | docs/ | docs/img/ | dir | docs/ | p.png",
                            "2 p.png | docs/img/ | docs/img/p.png | file | docs/img/ |",
                            "3 a.txt | docs/ | docs/a.txt | file | docs/ |", "4 docs | / | docs/ | dir | - |",
                            "5 top.txt | / | top.txt | file | - |"));
    EXPECT_EQ(Internals::folders(catalogue).at(L"docs\\"), catalogue.getFileInfoForIndex(0));
    EXPECT_EQ(Internals::entryCounter(catalogue), 6u);
    EXPECT_EQ(catalogue.getFileInfoForIndex(1)->extension, L"");
    const ArchiveInfo info = catalogue.getArchiveInfo();
    EXPECT_EQ(info.itemCount, 6u);
    EXPECT_EQ(info.folderCount, 3u);
    EXPECT_EQ(info.fileCount, 3u);
    EXPECT_EQ(info.totalSize, 9u);
}

// A single stream without a stored name is named after the archive, less its last extension.
TEST(CatalogueLoading, NamelessStreamIsNamedAfterTheArchive) {
    fixtures::TempDir dir;
    writeTree(dir.path(), {{"backup", "stream data"}, {"t/inner.txt", "inner"}});
    // With -n gzip stores no name in the header, so the catalogue has to derive one.
    runOrFail({"gzip", "-n", "-k", "backup"}, dir.path());
    runOrFail({"tar", "cf", "backup.tar", "-C", "t", "inner.txt"}, dir.path());
    runOrFail({"gzip", "-n", "backup.tar"}, dir.path());

    const struct {
        const char* archive;
        const char* row;
    } cases[] = {
        {"backup.gz", "0 backup | / | backup | file | - |"},
        {"backup.tar.gz", "0 backup.tar | / | backup.tar | file | - |"},
    };
    for (const auto& c : cases) {
        CFileManger catalogue(L"test");
        // Read as GZip, backup.tar.gz is one stream: the tar inside stays a single file entry, and
        // inner.txt does not appear.
        readInto(catalogue, dir / c.archive, bit7z::BitFormat::GZip);
        EXPECT_THAT(listing(catalogue), ElementsAre(c.row)) << c.archive;
        EXPECT_EQ(Internals::entryCounter(catalogue), 1u);
    }
}

TEST(CatalogueLoading, ReadsSizesTimesAndEncryption) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"secret.bin", fixtures::randomData(3000)}});
    const struct utimbuf stamp { 1'000'000'000, 1'500'000'000 };
    ASSERT_EQ(utime((dir / "in/secret.bin").c_str(), &stamp), 0);
    sevenZipOrFail({"a", "-psecret", "-mhe=off", (dir / "locked.7z").string(), "secret.bin"}, dir / "in");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "locked.7z", bit7z::BitFormat::SevenZip, 0, L"secret");
    const FileInfo* entry = catalogue.getFileInfoForIndex(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEncrypted);
    EXPECT_EQ(entry->size, 3000u);
    EXPECT_GT(entry->packedSize, 0u);
    EXPECT_EQ(entry->lastWriteTime, 1'500'000'000);
    EXPECT_NE(entry->crc, 0u);
    EXPECT_TRUE(catalogue.getArchiveInfo().hasPassword);
    EXPECT_EQ(catalogue.getArchiveInfo().totalPackedSize, entry->packedSize);
}

// hasPassword says what Cread was given, not what the archive needs.
TEST(CatalogueLoading, HasPasswordFollowsTheGivenPassword) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"plain.txt", "plain"}});
    sevenZipOrFail({"a", (dir / "plain.zip").string(), "plain.txt"}, dir / "in");
    for (const std::wstring password : {L"", L"unused"}) {
        CFileManger catalogue(L"test");
        // Nothing in this zip is encrypted, so a password that is not needed must not stop the
        // load: the entry is there in both rounds.
        readInto(catalogue, dir / "plain.zip", bit7z::BitFormat::Zip, 0, password);
        EXPECT_EQ(catalogue.getArchiveInfo().hasPassword, !password.empty());
        EXPECT_NE(catalogue.getFileInfoForIndex(0), nullptr);
    }
}

TEST(CatalogueLoading, EmptyArchiveGivesAnEmptyCatalogue) {
    fixtures::TempDir dir;
    // Closing a zip without entries still writes its end record, so this is a valid archive to
    // open and not a broken file.
    const auto made = fixtures::python("import zipfile, sys\nzipfile.ZipFile(sys.argv[1], 'w').close()\n",
                                       {(dir / "empty.zip").string()});
    ASSERT_EQ(made.status, 0) << made.output;

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "empty.zip", bit7z::BitFormat::Zip);
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_TRUE(Internals::folders(catalogue).empty());
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 0u);
    EXPECT_EQ(catalogue.getArchiveInfo().totalSize, 0u);
}

// Without the run flag the summary is read and then the load stops at the first item.
TEST(CatalogueLoading, NeverStartedLoadEndsEmptyWithItsSummary) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/x.txt", "12345"}, {"y.txt", "1"}});
    sevenZipOrFail({"a", (dir / "two.7z").string(), "a/x.txt", "y.txt"}, dir / "in");

    CFileManger catalogue(L"test");
    // Cread is called directly, with no setRunState(true) before it; the flag is false after
    // construction.
    catalogue.Cread(dir.wide("two.7z"), &bit7z::BitFormat::SevenZip, &engineBinding(), 1, L"");
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_TRUE(Internals::folders(catalogue).empty());
    EXPECT_EQ(Internals::parentEntry(catalogue), nullptr);
    // Both files are counted, 5 and 1 bytes, although neither reached the table; the folder a is
    // not listed and so not counted.
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 2u);
    EXPECT_EQ(catalogue.getArchiveInfo().fileCount, 2u);
    EXPECT_EQ(catalogue.getArchiveInfo().totalSize, 6u);
}

TEST(CatalogueLoading, FailuresReachTheCallerAndAReloadStartsAfresh) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"one.txt", "1"}, {"d/two.txt", "2"}});
    sevenZipOrFail({"a", (dir / "one.7z").string(), "one.txt"}, dir / "in");
    sevenZipOrFail({"a", (dir / "two.7z").string(), "d/two.txt"}, dir / "in");
    fixtures::writeFile(dir / "junk.7z", "not an archive at all");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "two.7z", bit7z::BitFormat::SevenZip);
    ASSERT_EQ(Internals::nodes(catalogue).size(), 2u);

    EXPECT_THROW(readInto(catalogue, dir / "junk.7z", bit7z::BitFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(readInto(catalogue, dir / "missing.7z", bit7z::BitFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(catalogue.Cread(dir.wide("one.7z"), nullptr, nullptr, 0, L""), bit7z::BitException);
    // A failed load leaves the catalogue empty: nothing of the archive read before stays.
    EXPECT_TRUE(Internals::nodes(catalogue).empty());

    readInto(catalogue, dir / "one.7z", bit7z::BitFormat::SevenZip);
    EXPECT_THAT(listing(catalogue), ElementsAre("0 one.txt | / | one.txt | file | - |"));
    EXPECT_EQ(Internals::entryCounter(catalogue), 1u);
    EXPECT_TRUE(Internals::folders(catalogue).empty());
}

// An item that cannot be catalogued (a path far deeper than any real archive's) ends the load
// part-way: the catalogue is left empty and the failure reaches the caller, wherever it falls in
// the reading.
TEST(CatalogueLoading, FailurePartWayLeavesTheCatalogueEmpty) {
    fixtures::TempDir dir;
    const struct {
        int items;
        int failing;
    } cases[] = {{10, 0}, {10, 6}, {5000, 1500}, {5000, 4999}};
    std::vector<std::string> arguments = {dir.path().string()};
    for (const auto& c : cases) {
        arguments.push_back(std::to_string(c.items));
        arguments.push_back(std::to_string(c.failing));
    }
    const auto made = fixtures::python(R"(
import os, sys, zipfile
folder, numbers = sys.argv[1], [int(n) for n in sys.argv[2:]]
for count, failing in zip(numbers[::2], numbers[1::2]):
    with zipfile.ZipFile(os.path.join(folder, '%d_%d.zip' % (count, failing)), 'w') as z:
        for i in range(count):
            z.writestr('a/' * 5000 + 'deep.txt' if i == failing else 'd%d/f%d.txt' % (i % 7, i), '')
)",
                                       arguments);
    ASSERT_EQ(made.status, 0) << made.output;

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, failing at " + std::to_string(c.failing));
        CFileManger catalogue(L"test");
        try {
            readInto(catalogue, dir / (std::to_string(c.items) + "_" + std::to_string(c.failing) + ".zip"),
                     bit7z::BitFormat::Zip, 1);
            ADD_FAILURE() << "the load did not fail";
        } catch (const bit7z::BitException& failure) {
            EXPECT_EQ(failure.code(), std::errc::filename_too_long);
        }
        EXPECT_TRUE(Internals::nodes(catalogue).empty());
        EXPECT_EQ(Internals::entryCounter(catalogue), 0u);
        EXPECT_TRUE(Internals::folders(catalogue).empty());
        std::vector<FileInfo*> found;
        EXPECT_EQ(catalogue.find(L"F0.TXT", CFileManger::FindByName, false, &found), 0);
    }
}

TEST(CatalogueTable, AddNodeReplacesByIndexAndClearAllKeepsTheSummary) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"d/f.txt", "f"}});
    sevenZipOrFail({"a", (dir / "d.7z").string(), "d/f.txt"}, dir / "in");
    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "d.7z", bit7z::BitFormat::SevenZip);

    FileInfo replacement;
    // After the load f.txt has index 0 and the implied folder d has index 1, so this entry takes
    // the place of f.txt.
    replacement.index = 0;
    replacement.name = L"other";
    catalogue.addNode(replacement);
    FileInfo added;
    // Indices may leave gaps: the table then holds 0, 1 and 40.
    added.index = 40;
    added.folderPath = L"d\\";
    catalogue.addNode(added);
    EXPECT_EQ(catalogue.getFileInfoForIndex(0)->name, L"other");
    EXPECT_EQ(catalogue.getFileInfoForIndex(40)->parent, nullptr);  // links are not touched
    EXPECT_EQ(Internals::nodes(catalogue).size(), 3u);
    EXPECT_EQ(Internals::folders(catalogue).size(), 1u);

    catalogue.clearAll();
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_TRUE(Internals::folders(catalogue).empty());
    EXPECT_EQ(Internals::parentEntry(catalogue), nullptr);
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 1u);
    // One item and one implied folder from the load. Neither addNode, even with index 40, nor
    // clearAll moves the counter.
    EXPECT_EQ(Internals::entryCounter(catalogue), 2u);
    EXPECT_EQ(catalogue.getFileInfoForIndex(0), nullptr);
}

}  // namespace
