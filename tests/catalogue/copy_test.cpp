#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using catalogue_test::listing;
using catalogue_test::readInto;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;
using Internals = CatalogueInternals;

// Every link of the catalogue (parent, children, folder index, the parent entry's parent)
// leads to one of its own entries.
void expectSelfContained(const CFileManger& catalogue) {
    // Holds the addresses of the entries, which std::map never moves. A link into another
    // catalogue is missing here even if the entry it leads to has equal content.
    std::set<const FileInfo*> own;
    for (const auto& [index, entry] : Internals::nodes(catalogue)) {
        own.insert(&entry);
    }
    for (const auto& [index, entry] : Internals::nodes(catalogue)) {
        if (entry.parent != nullptr) {
            EXPECT_TRUE(own.contains(entry.parent)) << index;
        }
        for (const FileInfo* child : entry.children) {
            EXPECT_TRUE(own.contains(child)) << index;
        }
    }
    for (const auto& [path, folder] : Internals::folders(catalogue)) {
        EXPECT_TRUE(own.contains(folder)) << fixtures::narrow(path);
    }
    // The parent entry is an object outside the map, so its own address is not looked up, only the
    // one it links to.
    if (const FileInfo* up = Internals::parentEntry(catalogue); up != nullptr && up->parent != nullptr) {
        EXPECT_TRUE(own.contains(up->parent));
    }
}

class CatalogueCopy : public ::testing::Test {
protected:
    void SetUp() override {
        writeTree(dir / "in", {{"docs/a.txt", "aaaa"}, {"docs/img/p.png", "pp"}, {"x/y/z.txt", "z"}, {"top", "t"}});
        sevenZipOrFail({"a", (dir / "tree.7z").string(), "docs", "x/y/z.txt", "top"}, dir / "in");
        original = std::make_unique<CFileManger>(L"test");
        readInto(*original, dir / "tree.7z", bit7z::BitFormat::SevenZip, 1);
        // Called for its effect, not its result: the tests expect the catalogue to hold a parent
        // entry afterwards, which a copy must duplicate too.
        original->GetFileParent(original->getFileInfoForIndex(0));
        expected = listing(*original);
    }

    fixtures::TempDir dir;
    // Held by pointer so that a test can destroy the catalogue early; expected is plain text and
    // outlives it.
    std::unique_ptr<CFileManger> original;
    std::vector<std::string> expected;
};

TEST_F(CatalogueCopy, CopyOutlivesTheOriginal) {
    CFileManger copy(*original);
    const FileInfo* originalParent = Internals::parentEntry(*original);
    ASSERT_NE(Internals::parentEntry(copy), nullptr);
    EXPECT_NE(Internals::parentEntry(copy), originalParent);
    expectSelfContained(copy);

    // From here on, any link still leading into the original would dangle.
    original.reset();
    EXPECT_EQ(listing(copy), expected);
    EXPECT_EQ(Internals::parentEntry(copy)->name, L".0");
    // The archive stores six items: docs, docs/img and four files. The folders x and x/y occur
    // only within a path, and adding them gives eight.
    EXPECT_EQ(Internals::entryCounter(copy), 8u);
    EXPECT_EQ(copy.getArchiveInfo().itemCount, 6u);
    std::vector<FileInfo*> found;
    EXPECT_EQ(copy.find(L"x\\y", CFileManger::FindByPath, true, &found), 1);
    copy.CalculateSize();  // walks the parent chains, which must lead into the copy
    // z.txt holds one byte. The load already summed the sizes, and this second pass adds the byte
    // again, hence 2.
    EXPECT_EQ(found[0]->size, 2u);
}

TEST_F(CatalogueCopy, ClearingTheCopyLeavesTheOriginal) {
    {
        // The inner scope also destroys the copy, so the original is checked after both the
        // clearing and the destructor.
        CFileManger copy(*original);
        copy.clearAll();
        EXPECT_TRUE(Internals::nodes(copy).empty());
    }
    EXPECT_EQ(listing(*original), expected);
    expectSelfContained(*original);
    ASSERT_NE(Internals::parentEntry(*original), nullptr);
    EXPECT_EQ(Internals::parentEntry(*original)->name, L".0");
}

TEST_F(CatalogueCopy, AssignmentReplacesTheTargetWithItsOwnEntries) {
    writeTree(dir / "in", {{"other.txt", "o"}});
    sevenZipOrFail({"a", (dir / "other.7z").string(), "other.txt"}, dir / "in");
    CFileManger target(L"test");
    // The target is filled first, so that an entry left over from other.7z would show in the
    // listing.
    readInto(target, dir / "other.7z", bit7z::BitFormat::SevenZip);

    target = *original;
    expectSelfContained(target);
    original->clearAll();
    EXPECT_EQ(listing(target), expected);

    // Self-assignment must not clear the entries before they are copied.
    target = target;
    EXPECT_EQ(listing(target), expected);

    CFileManger empty(L"test");
    empty.clearAll();
    // Assigning an empty catalogue must also drop the target's old parent entry.
    target = empty;
    EXPECT_TRUE(Internals::nodes(target).empty());
    EXPECT_EQ(Internals::parentEntry(target), nullptr);
}

}  // namespace
