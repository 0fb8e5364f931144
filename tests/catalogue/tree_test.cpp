#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include "fixtures/child_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using catalogue_test::describe;
using catalogue_test::listing;
using catalogue_test::readInto;
using catalogue_test::runOrFail;
using catalogue_test::sevenZipOrFail;
using catalogue_test::stepsToTheTop;
using catalogue_test::writeTree;
using ::testing::ElementsAre;
using Internals = CatalogueInternals;

const FileInfo& byPath(CFileManger& catalogue, const std::wstring& fullPath) {
    std::vector<FileInfo*> found;
    const bool folder = fullPath.ends_with(L'\\');
    catalogue.find(fullPath, CFileManger::FindByPath, folder, &found);
    EXPECT_EQ(found.size(), 1u) << fixtures::narrow(fullPath);
    static const FileInfo none;
    return found.empty() ? none : *found.front();
}

TEST(CatalogueTree, ListedFolderTakesItsFilesAndEachArrangeAppendsAgain) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/x", "x"}});
    runOrFail({"tar", "cf", (dir / "a.tar").string(), "--no-recursion", "a", "a/x"}, dir / "in");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "a.tar", bit7z::BitFormat::Tar);
    EXPECT_THAT(listing(catalogue), ElementsAre("0 a | / | a/ | dir | - | x", "1 x | a/ | a/x | file | a/ |"));
    EXPECT_EQ(Internals::entryCounter(catalogue), 2u);

    catalogue.arrange();
    EXPECT_EQ(describe(*catalogue.getFileInfoForIndex(0)), "0 a | / | a/ | dir | - | x x");
    EXPECT_EQ(Internals::nodes(catalogue).size(), 2u);
}

// a/x (10 bytes) and a/b/y (5 bytes) below the implicit folders a and b, and z at the top.
TEST(CatalogueTree, CalculateSizeAddsFilesToEveryFolderAboveAndAddsAgainWhenCalledAgain) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/x", "0123456789"}, {"a/b/y", "01234"}, {"z", "0123456"}});
    sevenZipOrFail({"a", "-tzip", "-mx0", (dir / "sizes.zip").string(), "a/x", "a/b/y", "z"}, dir / "in");

    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "sizes.zip", bit7z::BitFormat::Zip, 1);
    const FileInfo& a = byPath(catalogue, L"a\\");
    const FileInfo& b = byPath(catalogue, L"a\\b\\");
    EXPECT_EQ(a.size, 15u);
    EXPECT_EQ(a.packedSize, 15u);  // stored, so packed as large as unpacked
    EXPECT_EQ(b.size, 5u);
    EXPECT_EQ(b.packedSize, 5u);
    EXPECT_EQ(byPath(catalogue, L"z").size, 7u);

    catalogue.CalculateSize();
    EXPECT_EQ(a.size, 30u);
    EXPECT_EQ(a.packedSize, 30u);
    EXPECT_EQ(b.size, 10u);
    EXPECT_EQ(byPath(catalogue, L"a\\x").size, 10u);  // files keep their own sizes

    CFileManger unsized(L"test");
    readInto(unsized, dir / "sizes.zip", bit7z::BitFormat::Zip, 0);
    EXPECT_EQ(byPath(unsized, L"a\\").size, 0u);
}

TEST(CatalogueTree, ParentEntryIsOneRecordRefilledForEachFolder) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/b/c.txt", "c"}});
    sevenZipOrFail({"a", (dir / "c.7z").string(), "a/b/c.txt"}, dir / "in");
    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "c.7z", bit7z::BitFormat::SevenZip);
    EXPECT_EQ(Internals::parentEntry(catalogue), nullptr);  // the load dropped the first one

    FileInfo& b = *catalogue.getFileInfoForIndex(1);
    FileInfo* up = catalogue.GetFileParent(&b);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up, Internals::parentEntry(catalogue));
    EXPECT_EQ(describe(*up), "4 .0 | a/b/ | a/b/.0/ | dir | a/b/ |");
    EXPECT_TRUE(up->isParentEntry);
    EXPECT_EQ(up->size, 0u);
    EXPECT_TRUE(up->extension.empty());

    up->creationTime = 77;
    up->lastWriteTime = 88;
    FileInfo& a = *catalogue.getFileInfoForIndex(2);
    EXPECT_EQ(catalogue.GetFileParent(&a), up);
    EXPECT_EQ(describe(*up), "4 .0 | a/ | a/.0/ | dir | a/ |");
    EXPECT_EQ(up->creationTime, 77);  // not one of the fields it sets
    EXPECT_EQ(up->lastWriteTime, 0);

    std::vector<FileInfo*> found;
    EXPECT_EQ(catalogue.find(L".0", CFileManger::FindByName, false, &found), 0);
    EXPECT_EQ(catalogue.GetFileParent(nullptr), nullptr);
}

TEST(CatalogueTree, ClearedRunFlagEmptiesTheCatalogueInArrangeAndCalculateSize) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/b/c.txt", "c"}});
    sevenZipOrFail({"a", (dir / "c.7z").string(), "a/b/c.txt"}, dir / "in");
    for (void (CFileManger::*step)() : {&CFileManger::arrange, &CFileManger::CalculateSize}) {
        CFileManger catalogue(L"test");
        readInto(catalogue, dir / "c.7z", bit7z::BitFormat::SevenZip);
        catalogue.GetFileParent(catalogue.getFileInfoForIndex(1));
        catalogue.setRunState(false);
        (catalogue.*step)();
        EXPECT_TRUE(Internals::nodes(catalogue).empty());
        EXPECT_TRUE(Internals::folders(catalogue).empty());
        EXPECT_EQ(Internals::parentEntry(catalogue), nullptr);
        EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 1u);
        EXPECT_EQ(Internals::entryCounter(catalogue), 3u);
    }
}

FileInfo entry(std::uint32_t index, const std::wstring& folderPath, const std::wstring& fullPath, bool isDir) {
    FileInfo made;
    made.index = index;
    made.folderPath = folderPath;
    made.fullPath = fullPath;
    made.isDir = isDir;
    made.size = 1;
    return made;
}

// Entries the host adds may sit where entryCounter points; an implicit folder must not
// overwrite them, or links would lead to an entry that changed under them.
TEST(CatalogueTree, ImplicitFolderNeverOverwritesAnEntry) {
    CFileManger catalogue(L"test");
    catalogue.setRunState(true);
    catalogue.addNode(entry(0, L"a\\", L"a\\f", false));
    catalogue.addNode(entry(5, L"\\", L"g", false));
    catalogue.arrange();
    EXPECT_THAT(listing(catalogue),
                ElementsAre("0  | a/ | a/f | file | a/ |", "5  | / | g | file | - |", "6 a | / | a/ | dir | - | "));
    EXPECT_EQ(Internals::entryCounter(catalogue), 1u);
}

// With the highest index taken, implicit folders go to free indices below it; the pass must
// still visit each of them, so that their own missing folders are made too.
TEST(CatalogueTree, ImplicitFoldersBelowTheHighestIndexGetTheirFoldersToo) {
    CFileManger catalogue(L"test");
    catalogue.setRunState(true);
    catalogue.addNode(entry(0, L"a\\b\\", L"a\\b\\f", false));
    catalogue.addNode(entry(0xFFFFFFFFu, L"\\", L"g", false));
    catalogue.arrange();
    EXPECT_THAT(listing(catalogue), ElementsAre("0  | a/b/ | a/b/f | file | a/b/ |", "1 b | a/ | a/b/ | dir | a/ | ",
                                                "2 a | / | a/ | dir | - | b", "4294967295  | / | g | file | - |"));
}

// A folder whose folderPath names itself must not become its own parent: walking up the
// parent chain would never end.
TEST(CatalogueTree, FolderIsNeverLinkedToItself) {
    CFileManger catalogue(L"test");
    catalogue.setRunState(true);
    catalogue.addNode(entry(0, L"a\\", L"a\\f", false));
    catalogue.arrange();
    catalogue.addNode(entry(1, L"a\\", L"a\\", true));  // the folder a, replaced in place
    catalogue.arrange();
    const FileInfo& folder = *catalogue.getFileInfoForIndex(1);
    EXPECT_EQ(folder.parent, nullptr);
    EXPECT_THAT(folder.children, ElementsAre(catalogue.getFileInfoForIndex(0)));
    catalogue.CalculateSize();
    EXPECT_EQ(folder.size, 2u);  // its own 1, and the file's 1 once
}

// Host edits that name a folder inside itself: the listed folder a\ replaced by one said to
// lie in a\b\, once with b\ listed and once with b\ left for arrangement to make. The link that
// would close the cycle is refused, so sizes can be summed and every walk up ends, from the
// parent pseudo-entry too; going up from that entry leaves it as it was. Run in a child with
// an alarm, since a cycle makes CalculateSize endless.
TEST(CatalogueTree, FolderCycleMadeByTheHostIsRefused) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"a/b/f", "0123"}, {"a/x", "x"}});
    runOrFail({"tar", "cf", (dir / "listed.tar").string(), "--no-recursion", "a", "a/b", "a/b/f"}, dir / "in");
    runOrFail({"tar", "cf", (dir / "implicit.tar").string(), "--no-recursion", "a", "a/x"}, dir / "in");
    const struct {
        const char* archive;
        const char* steps;  // from each entry to the top, in index order, then from the parent entry
    } cases[] = {
        {"listed.tar", "a 0, b 1, f 2, up 1"},  // a -> b refused: b already lies in a
        {"implicit.tar", "a 1, x 2, f 1, b 0, up 2"},  // a -> b made first, so b -> a is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const auto outcome = fixtures::inChild([&] {
            alarm(10);
            CFileManger catalogue(L"test");
            readInto(catalogue, dir / c.archive, bit7z::BitFormat::Tar);
            if (std::string(c.archive) == "implicit.tar") {
                FileInfo f = entry(2, L"a\\b\\", L"a\\b\\f", false);
                f.name = L"f";
                catalogue.addNode(f);
            }
            FileInfo a = entry(0, L"a\\b\\", L"a\\", true);
            a.name = L"a";
            catalogue.addNode(a);
            catalogue.arrange();
            catalogue.CalculateSize();
            std::string steps;
            for (const auto& [index, node] : Internals::nodes(catalogue)) {
                steps += fixtures::narrow(node.name) + " " + std::to_string(stepsToTheTop(&node, 8)) + ", ";
            }
            FileInfo* up = catalogue.GetFileParent(catalogue.getFileInfoForIndex(0));
            FileInfo* again = catalogue.GetFileParent(up);
            steps += "up " + std::to_string(stepsToTheTop(again, 8));
            return again == up && again->fullPath == L"a\\.0\\" && again->parent == catalogue.getFileInfoForIndex(0)
                       ? steps
                       : steps + ", the parent entry changed";
        });
        ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
        EXPECT_EQ(outcome.report, c.steps);
    }
}

// A host entry at the highest index, in a folder nobody lists: the implicit folder goes to a
// free index below it and must still be visited, so that it is linked into its own folder.
TEST(CatalogueTree, ImplicitFolderMadeForTheLastIndexIsLinked) {
    fixtures::TempDir dir;
    writeTree(dir / "in", {{"x", "x"}, {"y", "y"}});
    sevenZipOrFail({"a", (dir / "xy.7z").string(), "x", "y"}, dir / "in");
    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "xy.7z", bit7z::BitFormat::SevenZip);
    catalogue.addNode(entry(0xFFFFFFFFu, L"q\\r\\", L"q\\r\\f", false));
    catalogue.arrange();
    EXPECT_THAT(listing(catalogue),
                ElementsAre("0 x | / | x | file | - |", "1 y | / | y | file | - |", "2 r | q/ | q/r/ | dir | q/ | ",
                            "3 q | / | q/ | dir | - | r", "4294967295  | q/r/ | q/r/f | file | q/r/ |"));
}

}  // namespace
