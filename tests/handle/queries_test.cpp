// The archive queries: sizes, the largest file and unpacking everything, with failures thrown
// to the host and no callbacks at all.
#include "handle_support.h"

#include "bit7z/bitexception.hpp"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using handle_tests::HostTest;

// Shared by the plain tests and, through LargestFile, by the parameterized ones; inputs go under
// src/ and archives beside it, so an archive never packs itself.
class QueriesTest : public HostTest {
protected:
    // A tar of the given files, in the order given, made by the standard tool.
    std::wstring makeTar(const std::string& archive, const std::vector<std::string>& members) {
        // With -C the members are stored relative to src/, and their order on the command line
        // fixes the entry indexes that LargestCase expects.
        std::vector<std::string> argv{"tar", "cf", path(archive).string(), "-C", path("src").string()};
        argv.insert(argv.end(), members.begin(), members.end());
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string can't do.
        EXPECT_EQ(fixtures::run(argv).status, 0);
        return wide(archive);
    }
    void source(const std::string& relative, std::size_t size) {
        file("src/" + relative, fixtures::textData(size, static_cast<unsigned>(relative.size())));
    }

    // Runs after LargestFile's cases too, so a query that returns the right answer or throws as
    // expected still fails if it also called the host.
    void TearDown() override { EXPECT_TRUE(recorder.calls.empty()) << testing::PrintToString(recorder.calls); }
};

TEST_F(QueriesTest, ArchiveSizeAddsUpTheFiles) {
    source("ten.bin", 10);
    source("twenty.bin", 20);
    // The empty folder is an entry of both archives and must add nothing: 10 + 20 + 0 = 30.
    fs::create_directories(path("src/folder"));
    ASSERT_EQ(
        fixtures::sevenZip({"a", path("sizes.7z").string(), "ten.bin", "twenty.bin", "folder"}, path("src")).status, 0);
    EXPECT_EQ(facade.GetArchiveSize(wide("sizes.7z"), BitOutFormat::SevenZip), 30u);
    // Tar pads each file's data to 512-byte blocks, 1024 bytes for these two, so 30 shows that
    // content sizes are summed, not the space taken.
    EXPECT_EQ(facade.GetArchiveSize(makeTar("sizes.tar", {"ten.bin", "twenty.bin", "folder"}), BitOutFormat::Tar), 30u);
}

TEST_F(QueriesTest, FormatOutsideTheRangeOpensNothing) {
    // Opening a missing archive throws, as FailuresReachTheHostAsThrown checks, so returning
    // normally here shows that the format is tested first.
    const std::wstring missing = wide("missing.7z");
    const auto outside = static_cast<BitOutFormat>(9);
    EXPECT_EQ(facade.GetArchiveSize(missing, outside), 0u);
    std::wstring name = L"host value";
    std::uint32_t index = 5;
    facade.GetMaxFileInfo(missing, outside, name, index);
    EXPECT_EQ(name, L"host value");
    // The index is reset even though nothing is opened, while the name stays the host's.
    EXPECT_EQ(index, 0u);
    facade.ExtractLift(missing, wide("out"), outside);
    EXPECT_FALSE(fs::exists(path("out")));
}

struct LargestCase {
    const char* name;
    std::vector<std::pair<std::string, std::size_t>> files;  // under src/, with their sizes
    std::vector<std::string> members;  // what the tar holds, in order
    std::wstring expectedName;  // the host gave "host value"
    std::uint32_t expectedIndex;
};

class LargestFile : public QueriesTest, public testing::WithParamInterface<LargestCase> {};

TEST_P(LargestFile, IsFoundByStrictlyGreaterSize) {
    const LargestCase& c = GetParam();
    // Made for every case, but only the last one packs it.
    fs::create_directories(path("src/folder/inside"));
    for (const auto& [relative, size] : c.files) {
        source(relative, size);
    }
    std::wstring name = L"host value";
    // Neither 0 nor a valid index here, so an expected 0 proves that the query wrote it.
    std::uint32_t index = 99;
    facade.GetMaxFileInfo(makeTar("max.tar", c.members), BitOutFormat::Tar, name, index);
    EXPECT_EQ(name, c.expectedName);
    EXPECT_EQ(index, c.expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargestFile,
    testing::Values(LargestCase{"first_of_equals_wins",
                                {{"small.bin", 10}, {"first.bin", 500}, {"second.bin", 500}, {"empty.bin", 0}},
                                {"small.bin", "first.bin", "second.bin", "empty.bin"},
                                L"first.bin",
                                1},
                    // Entries: top.bin, deep/, deep/er/, deep/er/inner.bin.
                    LargestCase{"inside_a_folder_named_without_it",
                                {{"top.bin", 100}, {"deep/er/inner.bin", 800}},
                                {"top.bin", "deep"},
                                L"inner.bin",
                                3},
                    LargestCase{
                        "no_file_larger_than_zero", {{"empty.bin", 0}}, {"folder", "empty.bin"}, L"host value", 0}),
    [](const testing::TestParamInfo<LargestCase>& row) { return std::string(row.param.name); });

TEST_F(QueriesTest, ExtractLiftWritesEveryEntryUnderTheFolder) {
    source("a.txt", 30);
    source("sub/b.txt", 40);
    // Has no file inside, so it appears in the output only if folder entries are extracted
    // themselves.
    fs::create_directories(path("src/empty"));
    const std::wstring archive = makeTar("lift.tar", {"a.txt", "sub", "empty"});
    facade.ExtractLift(archive, wide("out"), BitOutFormat::Tar);
    EXPECT_EQ(fixtures::snapshot(path("out")), fixtures::snapshot(path("src")));
}

TEST_F(QueriesTest, FailuresReachTheHostAsThrown) {
    file("plain.txt", "not an archive at all");
    source("a.txt", 30);
    // A sound archive, so the Zip and Dmg calls below can fail only because the format doesn't
    // match.
    const std::wstring tar = makeTar("real.tar", {"a.txt"});
    std::wstring name = L"host value";
    std::uint32_t index = 7;
    EXPECT_THROW(facade.GetArchiveSize(wide("plain.txt"), BitOutFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(facade.GetArchiveSize(wide("missing.7z"), BitOutFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(facade.GetMaxFileInfo(tar, BitOutFormat::Zip, name, index), bit7z::BitException);
    EXPECT_THROW(facade.ExtractLift(tar, wide("out"), BitOutFormat::Dmg), bit7z::BitException);
    EXPECT_EQ(name, L"host value");
    // Unlike with a format outside the range, a throwing query leaves the index as it was.
    EXPECT_EQ(index, 7u);
}

}  // namespace
