// Whole-archive extraction into a folder: an archive that needs no password is decoded once
// and still reaches the folder only when all of it is sound; one that needs a password asks
// the host once, before anything is reported.
#include "extract/extract_support.h"

namespace extract_test {
namespace {

class ExtractFolderTest : public ExtractTest {};

TEST_F(ExtractFolderTest, DamagedArchiveLeavesTheFolderAsItWas) {
    const std::string second = fixtures::randomData(200000, 2);
    // Stored, without solid blocks, so the second file's bytes appear in the archive as they
    // are: a run of them, random and so found nowhere else, marks where to damage it.
    const fs::path archive = sevenZipArchive("two.7z", {{"a.bin", fixtures::randomData(200000, 1)}, {"b.bin", second}},
                                             {"-mx=0", "-ms=off"});
    std::string bytes = fixtures::readFile(archive);
    const std::size_t stored = bytes.find(second.substr(100, 64));
    ASSERT_NE(stored, std::string::npos);
    bytes[stored] ^= 0x5A;
    fixtures::writeFile(archive, bytes);
    fixtures::writeFile(dir / "out/mine.txt", "mine");

    delegate.Extract(w(archive), w(dir / "out"));
    const auto reports = recorder.only("exception(");
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.calls.back(), reports.front());
    EXPECT_TRUE(reports.front().ends_with("," + archive.string() + ")")) << reports.front();
    EXPECT_EQ(recorder.count("password("), 0u);
    // a.bin was sound, but the archive was not: nothing of it lands.
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Entries{{"mine.txt", "mine"}}));
}

TEST_F(ExtractFolderTest, EncryptedListingAsksTheHostOnceBeforeAnyReport) {
    const Entries files = {{"a.txt", "alpha"}, {"d/b.txt", "bravo"}};
    const fs::path archive = sevenZipArchive("hidden.7z", files, {"-psecret", "-mhe=on"});
    recorder.passwords = {L"secret"};
    delegate.Extract(w(archive), w(dir / "out"));
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "password(false,)");
    EXPECT_EQ(recorder.count("password("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.count("total("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Entries{{"a.txt", "alpha"}, {"d", "<dir>"}, {"d/b.txt", "bravo"}}));
}

}  // namespace
}  // namespace extract_test
