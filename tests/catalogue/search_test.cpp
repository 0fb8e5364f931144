#include "fixtures/fixtures.h"
#include "inspector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using catalogue_test::paths;
using catalogue_test::readInto;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;
using ::testing::UnorderedElementsAreArray;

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
        EXPECT_THAT(paths(found), UnorderedElementsAreArray(c.found));
        EXPECT_EQ(count, static_cast<int>(found.size()));
    }
}

TEST_F(CatalogueSearch, FoundEntriesAreTheCataloguesOwnInIndexOrder) {
    std::vector<FileInfo*> found;
    catalogue.find(L".", CFileManger::FindByExtension, true, &found);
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
    std::vector<FileInfo*> found{&outside, &outside};
    EXPECT_EQ(catalogue.find(L"noext", CFileManger::FindByName, false, &found), 3);
    EXPECT_EQ(found[0], &outside);
    EXPECT_EQ(found[2]->name, L"noext");

    EXPECT_EQ(catalogue.find(L"", CFileManger::FindByFolder, false, &found), 0);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(catalogue.find(L"noext", static_cast<CFileManger::TypeFind>(7), false, &found), 3);
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(catalogue.find(L"noext", CFileManger::FindByName, false, nullptr), 0);
}

}  // namespace
