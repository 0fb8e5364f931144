// The archive queries: sizes, the largest file and unpacking everything, with failures thrown
// to the host and no callbacks at all.
#include "host_fixture.h"

#include "bit7z/bitexception.hpp"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using handle_tests::HostTest;

class QueriesTest : public HostTest {
protected:
    // A tar of the given files, in the order given, made by the standard tool.
    std::wstring makeTar(const std::string& archive, const std::vector<std::string>& members) {
        std::vector<std::string> argv{"tar", "cf", path(archive).string(), "-C", path("src").string()};
        argv.insert(argv.end(), members.begin(), members.end());
        EXPECT_EQ(fixtures::run(argv).status, 0);
        return wide(archive);
    }
    void source(const std::string& relative, std::size_t size) {
        file("src/" + relative, fixtures::textData(size, static_cast<unsigned>(relative.size())));
    }

    void TearDown() override { EXPECT_TRUE(recorder.calls.empty()) << testing::PrintToString(recorder.calls); }
};

TEST_F(QueriesTest, ArchiveSizeAddsUpTheFiles) {
    source("ten.bin", 10);
    source("twenty.bin", 20);
    fs::create_directories(path("src/folder"));
    ASSERT_EQ(fixtures::sevenZip({"a", path("sizes.7z").string(), "ten.bin", "twenty.bin", "folder"}, path("src"))
                  .status,
              0);
    EXPECT_EQ(facade.GetArchiveSize(wide("sizes.7z"), BitOutFormat::SevenZip), 30u);
    EXPECT_EQ(facade.GetArchiveSize(makeTar("sizes.tar", {"ten.bin", "twenty.bin", "folder"}), BitOutFormat::Tar), 30u);
}

TEST_F(QueriesTest, FormatOutsideTheRangeOpensNothing) {
    const std::wstring missing = wide("missing.7z");
    const auto outside = static_cast<BitOutFormat>(9);
    EXPECT_EQ(facade.GetArchiveSize(missing, outside), 0u);
    std::wstring name = L"host value";
    std::uint32_t index = 5;
    facade.GetMaxFileInfo(missing, outside, name, index);
    EXPECT_EQ(name, L"host value");
    EXPECT_EQ(index, 0u);
    facade.ExtractLift(missing, wide("out"), outside);
    EXPECT_FALSE(fs::exists(path("out")));
}

TEST_F(QueriesTest, LargestFileIsTheFirstOfTheLargestByIndex) {
    source("small.bin", 10);
    source("first.bin", 500);
    source("second.bin", 500);
    source("empty.bin", 0);
    const std::wstring archive = makeTar("max.tar", {"small.bin", "first.bin", "second.bin", "empty.bin"});
    std::wstring name;
    std::uint32_t index = 99;
    facade.GetMaxFileInfo(archive, BitOutFormat::Tar, name, index);
    EXPECT_EQ(name, L"first.bin");
    EXPECT_EQ(index, 1u);
}

TEST_F(QueriesTest, LargestFileInsideAFolderIsNamedWithoutTheFolder) {
    source("top.bin", 100);
    source("deep/er/inner.bin", 800);
    const std::wstring archive = makeTar("nested.tar", {"top.bin", "deep"});
    std::wstring name;
    std::uint32_t index = 0;
    facade.GetMaxFileInfo(archive, BitOutFormat::Tar, name, index);
    EXPECT_EQ(name, L"inner.bin");
    EXPECT_EQ(index, 3u);  // top.bin, deep/, deep/er/, deep/er/inner.bin
}

TEST_F(QueriesTest, NoFileLargerThanZeroLeavesTheNameAndGivesIndexZero) {
    source("empty.bin", 0);
    fs::create_directories(path("src/folder/inside"));
    const std::wstring archive = makeTar("hollow.tar", {"folder", "empty.bin"});
    std::wstring name = L"host value";
    std::uint32_t index = 42;
    facade.GetMaxFileInfo(archive, BitOutFormat::Tar, name, index);
    EXPECT_EQ(name, L"host value");
    EXPECT_EQ(index, 0u);
}

TEST_F(QueriesTest, ExtractLiftWritesEveryEntryUnderTheFolder) {
    source("a.txt", 30);
    source("sub/b.txt", 40);
    fs::create_directories(path("src/empty"));
    const std::wstring archive = makeTar("lift.tar", {"a.txt", "sub", "empty"});
    facade.ExtractLift(archive, wide("out"), BitOutFormat::Tar);
    EXPECT_EQ(fixtures::snapshot(path("out")), fixtures::snapshot(path("src")));
}

TEST_F(QueriesTest, FailuresReachTheHostAsThrown) {
    file("plain.txt", "not an archive at all");
    source("a.txt", 30);
    const std::wstring tar = makeTar("real.tar", {"a.txt"});
    std::wstring name = L"host value";
    std::uint32_t index = 7;
    EXPECT_THROW(facade.GetArchiveSize(wide("plain.txt"), BitOutFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(facade.GetArchiveSize(wide("missing.7z"), BitOutFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(facade.GetMaxFileInfo(tar, BitOutFormat::Zip, name, index), bit7z::BitException);
    EXPECT_THROW(facade.ExtractLift(tar, wide("out"), BitOutFormat::Dmg), bit7z::BitException);
    EXPECT_EQ(name, L"host value");
    EXPECT_EQ(index, 7u);
}

}  // namespace
