// Cread takes every name of an item from one read (BitArchiveItem::listing, like naming); the
// catalogue's fields stay right only while that agrees with the item's single accessors.
#include "bit7z/bitarchivereader.hpp"
#include "catalogue_support.h"
#include "fixtures/fixtures.h"
#include "session/process_settings.h"

#include <gtest/gtest.h>

namespace {

using catalogue_test::runOrFail;
using catalogue_test::sevenZipOrFail;
using catalogue_test::writeTree;

TEST(CatalogueItemNaming, AgreesWithTheSingleAccessors) {
    fixtures::TempDir dir;
    // Dotted folders, a leading dot, two extensions, none, and a folder the archive lists
    // with no file in it.
    writeTree(dir / "in", {{"a.b/c.txt", "c"}, {"a.b/.hidden", "h"}, {"x.tar.gz", "x"}, {"noext", "n"}});
    fixtures::fs::create_directories(dir / "in" / "empty.d");
    const std::vector<std::string> members = {"a.b", "x.tar.gz", "noext", "empty.d"};
    std::vector<std::string> sevenZip = {"a", (dir / "t.7z").string()};
    sevenZip.insert(sevenZip.end(), members.begin(), members.end());
    sevenZipOrFail(sevenZip, dir / "in");
    std::vector<std::string> zip = {"a", "-tzip", (dir / "t.zip").string()};
    zip.insert(zip.end(), members.begin(), members.end());
    sevenZipOrFail(zip, dir / "in");
    runOrFail(
        {"tar", "cf", (dir / "t.tar").string(), "-C", (dir / "in").string(), "a.b", "x.tar.gz", "noext", "empty.d"},
        dir.path());
    writeTree(dir.path(), {{"stream", "s"}});
    runOrFail({"gzip", "-n", "stream"}, dir.path());

    const struct {
        const char* archive;
        const bit7z::BitInFormat& format;
    } cases[] = {
        {"t.7z", bit7z::BitFormat::SevenZip},
        {"t.zip", bit7z::BitFormat::Zip},
        {"t.tar", bit7z::BitFormat::Tar},
        {"stream.gz", bit7z::BitFormat::GZip},
    };
    for (const auto& c : cases) {
        const bit7z::BitArchiveReader reader(engineBinding(), (dir / c.archive).wstring(), c.format, L"");
        const std::vector<bit7z::BitArchiveItem> items = reader.items();
        ASSERT_FALSE(items.empty()) << c.archive;
        for (const bit7z::BitArchiveItem& item : items) {
            const bit7z::BitArchiveItem::Naming naming = item.naming();
            SCOPED_TRACE(std::string(c.archive) + " " + fixtures::narrow(item.path()));
            EXPECT_EQ(naming.path, item.path());
            EXPECT_EQ(naming.name, item.name());
            EXPECT_EQ(naming.extension, item.extension());
            EXPECT_EQ(naming.isDir, item.isDir());
            // The listing that Cread reads gives the same.
            const bit7z::BitArchiveItem::Listing listed = item.listing();
            const bit7z::BitArchiveItem::Naming& fromListing = listed.naming;
            EXPECT_EQ(fromListing.path, naming.path);
            EXPECT_EQ(fromListing.name, naming.name);
            EXPECT_EQ(fromListing.extension, naming.extension);
            EXPECT_EQ(fromListing.isDir, naming.isDir);
            EXPECT_EQ(listed.size, item.size());
            EXPECT_EQ(listed.packSize, item.packSize());
            EXPECT_EQ(listed.isEncrypted, item.isEncrypted());
            EXPECT_EQ(listed.crc, item.crc());
            // The stream stores no time: both read the current one then.
            EXPECT_NEAR(listed.lastWriteTime.time_since_epoch().count(),
                        item.lastWriteTime().time_since_epoch().count(), 10'000'000);
        }
    }
}

}  // namespace
