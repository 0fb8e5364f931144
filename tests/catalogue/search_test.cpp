#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

namespace {

using catalogue_test::paths;
using catalogue_test::readInto;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;
using ::testing::UnorderedElementsAreArray;
using Internals = CatalogueInternals;

// Listed folders Docs and Docs/sub, implicit folders a and a/b, names in mixed letter case.
class CatalogueSearch : public ::testing::Test {
protected:
    void SetUp() override {
        writeTree(dir / "in", {{"Docs/Readme.TXT", "r"},
                               {"Docs/sub/deep.zip", "d"},
                               {"readme.txt", "t"},
                               {"Archive.ZIP", "z"},
                               {"noext", "n"},
                               {"a/b/c.txt", "c"}});
        // Naming the folder Docs makes 7-Zip list it and its subfolder, while naming the file
        // a/b/c.txt lists the file alone, which leaves a and a/b to be implied.
        sevenZipOrFail({"a", (dir / "search.7z").string(), "Docs", "readme.txt", "Archive.ZIP", "noext", "a/b/c.txt"},
                       dir / "in");
        readInto(catalogue, dir / "search.7z", bit7z::BitFormat::SevenZip);
    }

    fixtures::TempDir dir;
    CFileManger catalogue{L"test"};
};

TEST_F(CatalogueSearch, MatchesWholeFieldsIgnoringLetterCase) {
    using Mode = CFileManger::TypeFind;
    const struct {
        std::wstring text;
        Mode mode;
        bool foldersOnly;
        std::vector<std::string> found;
    } cases[] = {
        {L"\\", CFileManger::FindByFolder, false, {"Docs/", "readme.txt", "Archive.ZIP", "noext", "a/"}},
        {L"\\", CFileManger::FindByFolder, true, {"Docs/", "a/"}},
        {L"docs", CFileManger::FindByFolder, false, {"Docs/Readme.TXT", "Docs/sub/"}},
        {L"DOCS\\", CFileManger::FindByFolder, false, {"Docs/Readme.TXT", "Docs/sub/"}},
        {L"a", CFileManger::FindByFolder, false, {"a/b/"}},
        {L"readme.txt", CFileManger::FindByName, false, {"Docs/Readme.TXT", "readme.txt"}},
        {L"README", CFileManger::FindByName, false, {}},  // no part matches
        {L"B", CFileManger::FindByName, true, {"a/b/"}},
        {L".ZIP", CFileManger::FindByExtension, false, {"Docs/sub/deep.zip", "Archive.ZIP"}},
        {L"zip", CFileManger::FindByExtension, false, {"Docs/sub/deep.zip", "Archive.ZIP"}},
        {L".", CFileManger::FindByExtension, false, {"Docs/", "Docs/sub/", "noext", "a/", "a/b/"}},
        {L".", CFileManger::FindByExtension, true, {"Docs/", "Docs/sub/", "a/", "a/b/"}},
        {L"a\\b", CFileManger::FindByPath, true, {"a/b/"}},
        {L"a\\b", CFileManger::FindByPath, false, {}},
        {L"A\\B\\", CFileManger::FindByPath, false, {"a/b/"}},
        {L"a\\B\\c.TXT", CFileManger::FindByPath, false, {"a/b/c.txt"}},
        {L"a\\b\\c.txt", CFileManger::FindByPath, true, {}},
        // The texts count up to their first zero code unit.
        {std::wstring(L"noext\0junk", 10), CFileManger::FindByName, false, {"noext"}},
        {L"readme.txt", static_cast<Mode>(7), false, {}},
        {L"readme.txt", static_cast<Mode>(-1), false, {}},
    };
    for (const auto& c : cases) {
        std::vector<FileInfo*> found;
        const int count = catalogue.find(c.text, c.mode, c.foldersOnly, &found);
        SCOPED_TRACE(fixtures::narrow(c.text) + " mode " + std::to_string(c.mode) + (c.foldersOnly ? " folders" : ""));
        // Order is left open here; the next test checks it.
        EXPECT_THAT(paths(found), UnorderedElementsAreArray(c.found));
        EXPECT_EQ(count, static_cast<int>(found.size()));
    }
}

TEST_F(CatalogueSearch, FoundEntriesAreTheCataloguesOwnInIndexOrder) {
    std::vector<FileInfo*> found;
    catalogue.find(L".", CFileManger::FindByExtension, true, &found);
    // Without this, an empty result would skip the loop and pass unnoticed.
    ASSERT_FALSE(found.empty());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i], catalogue.getFileInfoForIndex(found[i]->index));
        if (i > 0) {
            EXPECT_LT(found[i - 1]->index, found[i]->index);
        }
    }
}

TEST_F(CatalogueSearch, CountIncludesEarlierResultsAndAnEmptyTextTouchesNothing) {
    FileInfo outside;
    // Two earlier results, which find has to keep: one match more makes 3.
    std::vector<FileInfo*> found{&outside, &outside};
    EXPECT_EQ(catalogue.find(L"noext", CFileManger::FindByName, false, &found), 3);
    EXPECT_EQ(found[0], &outside);
    EXPECT_EQ(found[2]->name, L"noext");

    // The return value is 0 here although the vector still holds 3, so it is not the vector's size
    // in this case.
    EXPECT_EQ(catalogue.find(L"", CFileManger::FindByFolder, false, &found), 0);
    EXPECT_EQ(found.size(), 3u);
    // An unknown mode adds nothing but, unlike an empty text, still returns the count of the
    // earlier results.
    EXPECT_EQ(catalogue.find(L"noext", static_cast<CFileManger::TypeFind>(7), false, &found), 3);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(catalogue.find(L"noext", CFileManger::FindByName, false, nullptr), 0);
}

// Entry fields count up to their first zero code unit too, and letter case is folded as in the
// C locale (A-Z only) whatever locale the host has set: under C.UTF-8 towlower would fold É.
TEST(CatalogueSearchText, FoldsCaseAsTheCLocaleAndStopsFieldsAtAZero) {
    // An entry's position is its index. The explicit lengths keep what follows the zero, since a
    // string built from the bare literal would end there.
    const std::wstring names[] = {L"\u00E9t\u00E9.txt", L"\u00C9T\u00C9.TXT", std::wstring(L"abc\0junk", 8),
                                  std::wstring(L"ab\0", 3), std::wstring(L"a\0bc", 4)};
    CFileManger catalogue(L"test");
    for (std::uint32_t index = 0; index < std::size(names); ++index) {
        FileInfo entry;
        entry.index = index;
        entry.name = names[index];
        catalogue.addNode(entry);
    }
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // A failed call leaves the locale as it was, so skipping here needs no restoring.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // The first two texts find one entry each: TXT matches txt, but the accented letters keep
    // their case, where folding them would give both 0 and 1. The text a finds entry 4, which ends
    // at its zero, and abcj finds nothing because entry 2 ends after abc.
    const struct {
        std::wstring text;
        std::vector<std::uint32_t> found;
    } cases[] = {
        {L"\u00E9t\u00E9.TXT", {0}},
        {L"\u00C9T\u00C9.txt", {1}},
        {L"ABC", {2}},
        {L"ab", {3}},
        {L"a", {4}},
        {L"abcj", {}},
    };
    for (const auto& c : cases) {
        std::vector<FileInfo*> found;
        catalogue.find(c.text, CFileManger::FindByName, false, &found);
        std::vector<std::uint32_t> indices;
        for (const FileInfo* entry : found) {
            indices.push_back(entry->index);
        }
        EXPECT_EQ(indices, c.found) << fixtures::narrow(c.text);
    }
    // The locale belongs to the whole process, so later tests would otherwise run under C.UTF-8.
    // The checks above are EXPECT, so a failed one still gets here.
    std::setlocale(LC_CTYPE, previous.c_str());
}

// find walks its own list of the entries beside the table: every way the table changes (in
// or out of index order, replaced, copied, assigned, cleared, implicit folders) must reach it,
// so that it finds the catalogue's own entries in index order, none stale.
TEST(CatalogueSearchOrder, FollowsEveryChangeOfTheEntries) {
    // The entries share one name, so a single search should return the whole table.
    const auto add = [](CFileManger& catalogue, std::uint32_t index, const std::wstring& folderPath = L"\\") {
        FileInfo entry;
        entry.index = index;
        entry.name = L"n";
        entry.folderPath = folderPath;
        catalogue.addNode(entry);
    };
    // Takes the expected pointers from the table in index order, so a missing, stale or misplaced
    // result fails, as does a pointer into another catalogue.
    const auto expectAllFound = [](CFileManger& catalogue, const std::string& step) {
        std::vector<const FileInfo*> all;
        for (const auto& [index, entry] : Internals::nodes(catalogue)) {
            all.push_back(&entry);
        }
        std::vector<FileInfo*> found;
        catalogue.find(L"N", CFileManger::FindByName, false, &found);
        EXPECT_EQ(std::vector<const FileInfo*>(found.begin(), found.end()), all) << step;
    };
    CFileManger catalogue(L"test");
    catalogue.setRunState(true);
    expectAllFound(catalogue, "empty");
    add(catalogue, 5);
    add(catalogue, 9);
    expectAllFound(catalogue, "appended");
    // Index 2 belongs before 5 and 9, so adding it at the end of the list would give the wrong
    // order.
    add(catalogue, 2);
    expectAllFound(catalogue, "inserted before the others");
    add(catalogue, 9);
    add(catalogue, 12);
    expectAllFound(catalogue, "replaced, then appended");
    // The highest index is taken, so the implicit folder "n" goes to the first free one, 0.
    add(catalogue, 0xFFFFFFFFu, L"n\\");
    catalogue.arrange();
    // The indices are now 0, 2, 5, 9, 12 and 0xFFFFFFFF; the new folder is itself named n, so the
    // search has to find it too.
    ASSERT_EQ(Internals::nodes(catalogue).size(), 6u);
    ASSERT_EQ(Internals::nodes(catalogue).begin()->second.fullPath, L"n\\");
    expectAllFound(catalogue, "implicit folder at the front");

    // The copy's results have to point into its own table and not into the source's.
    CFileManger copy(catalogue);
    expectAllFound(copy, "copy");
    CFileManger target(L"test");
    // The source has no index 1, so this entry has to be gone after the assignment.
    add(target, 1);
    target = catalogue;
    expectAllFound(target, "assigned");
    catalogue.clearAll();
    expectAllFound(catalogue, "cleared");
    add(catalogue, 3);
    expectAllFound(catalogue, "refilled");
    expectAllFound(target, "assigned, after the source changed");
}

}  // namespace
