// The storage methods the catalogue gives per entry and what an archive states of itself as a
// whole, as the engine reads them from real archives.
#include "catalogue_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using catalogue_test::readInto;

// Each entry's path ("/" for "\") with what entryMethod gives for it ("-" for nothing).
std::map<std::string, std::string> methodsByPath(const CFileManger& catalogue) {
    std::map<std::string, std::string> found;
    for (const auto& [index, entry] : CatalogueInternals::nodes(catalogue)) {
        std::string path = fixtures::narrow(entry.fullPath);
        std::replace(path.begin(), path.end(), '\\', '/');
        const std::wstring method = catalogue.entryMethod(index);
        found[path] = method.empty() ? "-" : fixtures::narrow(method);
    }
    return found;
}

// "methods | solid" with "-" for what the archive does not state.
std::string traitsOf(const CFileManger& catalogue) {
    const ArchiveTraits traits = catalogue.archiveTraits();
    return (traits.methods.empty() ? std::string("-") : fixtures::narrow(traits.methods)) + " | " +
           (traits.solid ? (*traits.solid ? "solid" : "not solid") : "-");
}

class CatalogueMethods : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue_test::writeTree(dir / "in", {{"d/a.txt", "hello\n"}, {"b.txt", std::string(20000, 'b')}});
        const fixtures::fs::path in = dir / "in";
        catalogue_test::sevenZipOrFail({"a", (dir / "solid.7z").string(), "d", "b.txt"}, in);
        catalogue_test::sevenZipOrFail({"a", "-ms=off", (dir / "blocks.7z").string(), "d/a.txt", "b.txt"}, in);
        catalogue_test::sevenZipOrFail({"a", "-psecret", (dir / "locked.7z").string(), "b.txt"}, in);
        catalogue_test::sevenZipOrFail({"a", "-mx=0", (dir / "copy.7z").string(), "b.txt"}, in);
        catalogue_test::runOrFail({"zip", "-q", "-P", "pw", (dir / "mixed.zip").string(), "d/a.txt", "b.txt"}, in);
        catalogue_test::runOrFail({"zip", "-q", "-0", (dir / "stored.zip").string(), "b.txt"}, in);
        catalogue_test::runOrFail({"tar", "cf", (dir / "plain.tar").string(), "d/a.txt", "b.txt"}, in);
        catalogue_test::runOrFail({"tar", "czf", (dir / "tarball.tar.gz").string(), "d/a.txt", "b.txt"}, in);
    }

    fixtures::TempDir dir;
};

struct Case {
    const char* name;
    const char* archive;
    const bit7z::BitInFormat* format;
    std::map<std::string, std::string> methods;
    std::string traits;
};

TEST_F(CatalogueMethods, EachEntryAndArchiveHasWhatItsArchiveStates) {
    const std::vector<Case> cases{
        {"solid 7z: one block, folders have no method",
         "solid.7z",
         &bit7z::BitFormat::SevenZip,
         {{"d/", "-"}, {"d/a.txt", "LZMA2:24k"}, {"b.txt", "LZMA2:24k"}},
         "LZMA2:24k | solid"},
        {"7z of one block per file",
         "blocks.7z",
         &bit7z::BitFormat::SevenZip,
         {{"d/", "-"}, {"d/a.txt", "LZMA2:24k"}, {"b.txt", "LZMA2:24k"}},
         "LZMA2:24k | not solid"},
        {"encrypted 7z",
         "locked.7z",
         &bit7z::BitFormat::SevenZip,
         {{"b.txt", "LZMA2:24k 7zAES:19"}},
         "LZMA2:24k 7zAES | not solid"},
        {"stored 7z", "copy.7z", &bit7z::BitFormat::SevenZip, {{"b.txt", "Copy"}}, "Copy | not solid"},
        {"zip: methods per entry, none for the archive",
         "mixed.zip",
         &bit7z::BitFormat::Zip,
         {{"d/", "-"}, {"d/a.txt", "ZipCrypto Store"}, {"b.txt", "ZipCrypto Deflate"}},
         "- | -"},
        {"stored zip", "stored.zip", &bit7z::BitFormat::Zip, {{"b.txt", "Store"}}, "- | -"},
        {"tar: nothing", "plain.tar", &bit7z::BitFormat::Tar, {{"d/", "-"}, {"d/a.txt", "-"}, {"b.txt", "-"}}, "- | -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileManger catalogue(L"test");
        readInto(catalogue, dir / c.archive, *c.format);
        EXPECT_EQ(methodsByPath(catalogue), c.methods);
        EXPECT_EQ(traitsOf(catalogue), c.traits);
        EXPECT_EQ(catalogue.archiveTraits().tarballCompression, 0);
        EXPECT_EQ(catalogue.archiveTraits().tarballPackedSize, 0U);
    }
}

// A tarball read as its tar names its compression and the compressed file's size; read as
// its one stream, it is a gzip archive like any other.
TEST_F(CatalogueMethods, ATarballNamesItsCompression) {
    const auto size = std::filesystem::file_size(dir / "tarball.tar.gz");
    CFileManger catalogue(L"test");
    catalogue.setTarballs(true);
    readInto(catalogue, dir / "tarball.tar.gz", bit7z::BitFormat::Auto);
    ASSERT_EQ(catalogue.getArchiveInfo().fileCount, 2U);
    EXPECT_EQ(catalogue.archiveTraits().tarballCompression, bit7z::BitFormat::GZip.value());
    EXPECT_EQ(catalogue.archiveTraits().tarballPackedSize, size);

    CFileManger stream(L"test");
    readInto(stream, dir / "tarball.tar.gz", bit7z::BitFormat::Auto);
    ASSERT_EQ(stream.getArchiveInfo().fileCount, 1U);
    EXPECT_EQ(stream.archiveTraits().tarballCompression, 0);
    EXPECT_EQ(stream.archiveTraits().tarballPackedSize, 0U);
}

// The tables follow the load: copies keep them, the next load replaces them, clearAll empties
// them, and implicit folders and indices past the items have nothing.
TEST_F(CatalogueMethods, FollowTheLoadAndCopies) {
    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "mixed.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(catalogue.entryMethod(999), L"");
    readInto(catalogue, dir / "solid.7z", bit7z::BitFormat::SevenZip);
    const CFileManger copy(catalogue);
    CFileManger assigned(L"test");
    assigned = catalogue;
    readInto(catalogue, dir / "plain.tar", bit7z::BitFormat::Tar);
    EXPECT_EQ(traitsOf(catalogue), "- | -");
    for (const CFileManger* each : std::vector<const CFileManger*>{&copy, &assigned}) {
        EXPECT_EQ(traitsOf(*each), "LZMA2:24k | solid");
        EXPECT_EQ(methodsByPath(*each).at("b.txt"), "LZMA2:24k");
    }
    assigned.clearAll();
    EXPECT_EQ(traitsOf(assigned), "- | -");
    EXPECT_EQ(assigned.entryMethod(1), L"");
}

}  // namespace
