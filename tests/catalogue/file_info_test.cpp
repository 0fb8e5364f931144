/*
 * Checks how a FileInfo behaves as a value: what it holds when new, and what copying, moving and
 * assigning it to itself do to its fields. Folder supplies a filled entry whose parent and
 * children point at sibling entries in the same object, and expectNumbersAndLinks compares the
 * fields that must come out equal on both sides of a copy or move. Entries merely point at their
 * children, so a copy can be destroyed while the children live on.
 */
#include "catalogue/FileInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A folder entry with every field set and three children that it does not own.
struct Folder {
    // folder points at these four, so a Folder has to stay where it was built: the entry in a
    // copied Folder would still point into the source.
    FileInfo up, a, b, c;
    FileInfo folder;

    Folder() {
        folder.index = 7;
        folder.name = L"docs";
        folder.extension = L"x";
        folder.folderPath = L"\\";
        folder.fullPath = L"docs\\";
        folder.isDir = true;
        folder.size = 100;
        folder.packedSize = 40;
        folder.creationTime = -1;
        folder.lastWriteTime = 1'700'000'000;
        folder.isEncrypted = true;
        folder.crc = 0xCAFEF00D;
        folder.parent = &up;
        folder.children = {&a, &b, &c};
        a.name = L"a";
    }
};

// Leaves out the texts and the children, which a move empties in its source, so that the same
// check also fits a moved-from entry.
void expectNumbersAndLinks(const FileInfo& entry, const Folder& source) {
    EXPECT_EQ(entry.index, 7u);
    EXPECT_TRUE(entry.isDir);
    EXPECT_EQ(entry.size, 100u);
    EXPECT_EQ(entry.packedSize, 40u);
    EXPECT_EQ(entry.creationTime, -1);
    EXPECT_EQ(entry.lastWriteTime, 1'700'000'000);
    EXPECT_TRUE(entry.isEncrypted);
    EXPECT_EQ(entry.crc, 0xCAFEF00Du);
    EXPECT_EQ(entry.parent, &source.up);
}

TEST(FileInfo, StartsWithEveryFieldEmpty) {
    const FileInfo entry;
    EXPECT_EQ(entry.index, 0u);
    EXPECT_TRUE(entry.name.empty());
    EXPECT_TRUE(entry.extension.empty());
    EXPECT_TRUE(entry.folderPath.empty());
    EXPECT_TRUE(entry.fullPath.empty());
    EXPECT_FALSE(entry.isDir);
    EXPECT_EQ(entry.size, 0u);
    EXPECT_EQ(entry.packedSize, 0u);
    EXPECT_EQ(entry.creationTime, 0);
    EXPECT_EQ(entry.lastWriteTime, 0);
    EXPECT_FALSE(entry.isEncrypted);
    EXPECT_EQ(entry.crc, 0u);
    EXPECT_EQ(entry.parent, nullptr);
    EXPECT_TRUE(entry.children.empty());
    EXPECT_FALSE(entry.isParentEntry);
}

TEST(FileInfo, CopiesShareChildrenAndGoWithoutHurtingThem) {
    Folder source;
    {
        // The copy lives until this block ends; the checks after the block then show that
        // destroying it left the shared children alone.
        auto copy = std::make_unique<FileInfo>(source.folder);
        expectNumbersAndLinks(*copy, source);
        EXPECT_EQ(copy->fullPath, L"docs\\");
        EXPECT_EQ(copy->children, source.folder.children);

        FileInfo assigned;
        // Starts with another child, so the assignment has to replace the list and not add to it.
        assigned.children = {&source.up};
        assigned = source.folder;
        EXPECT_EQ(assigned.children, source.folder.children);
        EXPECT_EQ(assigned.name, L"docs");
    }
    EXPECT_EQ(source.folder.children.size(), 3u);
    EXPECT_EQ(source.folder.children[0]->name, L"a");
    EXPECT_EQ(source.folder.name, L"docs");

    FileInfo& self = source.folder;
    source.folder = self;
    EXPECT_EQ(source.folder.name, L"docs");
    EXPECT_EQ(source.folder.children.size(), 3u);
}

TEST(FileInfo, MovesTakeTextsAndChildrenAndKeepTheRest) {
    Folder source;
    const FileInfo moved(std::move(source.folder));
    expectNumbersAndLinks(moved, source);
    EXPECT_EQ(moved.name, L"docs");
    EXPECT_EQ(moved.children.size(), 3u);
    EXPECT_TRUE(source.folder.name.empty());
    EXPECT_TRUE(source.folder.extension.empty());
    EXPECT_TRUE(source.folder.folderPath.empty());
    EXPECT_TRUE(source.folder.fullPath.empty());
    EXPECT_TRUE(source.folder.children.empty());
    expectNumbersAndLinks(source.folder, source);

    Folder other;
    FileInfo target;
    target.children = {&other.up};
    target.name = L"old";
    target = std::move(other.folder);
    expectNumbersAndLinks(target, other);
    EXPECT_EQ(target.children, (std::vector<FileInfo*>{&other.a, &other.b, &other.c}));
    EXPECT_TRUE(other.folder.children.empty());
    EXPECT_TRUE(other.folder.fullPath.empty());
    expectNumbersAndLinks(other.folder, other);

    // A member-by-member move from itself could empty the texts and the vector, so the entry has
    // to survive this whole.
    FileInfo& self = target;
    target = std::move(self);
    EXPECT_EQ(target.name, L"docs");
    EXPECT_EQ(target.children.size(), 3u);
}

}  // namespace
