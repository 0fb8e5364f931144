// Level, solid mode, encryption and the extra engine properties, as the engine's tool sees the
// archives they produce.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace compresstesting;
using bit7z::BitCompressionLevel;
namespace BitFormat = bit7z::BitFormat;

// A format with levels that matter, the extension its archives get, and the method name the tool
// lists when data is stored without compression. The test makes two archives from the same text,
// at the lowest and the highest level, and compares their listed method and packed size.
struct LevelCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
    const char* storedMethod;
};

class Levels : public testing::TestWithParam<LevelCase> {};

// The level is always handed to the engine, so 0 stores instead of using the default.
TEST_P(Levels, ZeroStoresAndNineCompresses) {
    const LevelCase& param = GetParam();
    fixtures::TempDir dir;
    const std::string data = fixtures::textData(200000);
    fixtures::writeFile(dir / "data.txt", data);
    // Uses a new compressor for each archive, so no setting carries over from one level to the
    // other, and returns the listing of the single entry.
    auto make = [&](BitCompressionLevel level, const std::string& name) {
        bit7z::BitFileCompressor compressor(library(), param.format);
        compressor.setCompressionLevel(level);
        compressor.compress({dir.wide("data.txt")}, dir.wide(name));
        EXPECT_TRUE(toolTests(dir / name));
        return listArchive(dir / name).at(0);
    };
    const Entry stored = make(BitCompressionLevel::None, std::string("stored") + param.archive);
    const Entry packed = make(BitCompressionLevel::Ultra, std::string("packed") + param.archive);
    EXPECT_EQ(stored.at("Method"), param.storedMethod);
    // Stored data cannot take less room than the 200000 bytes it came from.
    EXPECT_GE(std::stoul(stored.at("Packed Size")), data.size());
    // Ultra must bring the text below a fifth of its size, here 40000 bytes, a margin that plain
    // storing cannot meet.
    EXPECT_LT(std::stoul(packed.at("Packed Size")), data.size() / 5);
}

INSTANTIATE_TEST_SUITE_P(Formats, Levels,
                         testing::Values(LevelCase{"SevenZip", BitFormat::SevenZip, ".7z", "Copy"},
                                         LevelCase{"Zip", BitFormat::Zip, ".zip", "Store"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Settings, TarAndWimTakeAnyLevelAndStayUncompressed) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "data.txt", fixtures::textData(50000));
    for (const auto* format : {&BitFormat::Tar, &BitFormat::Wim}) {
        const auto archive = dir / ("out" + fixtures::narrow(format->extension()));
        bit7z::BitFileCompressor compressor(library(), *format);
        compressor.setCompressionLevel(BitCompressionLevel::Ultra);
        compressor.compress({dir.wide("data.txt")}, archive.wstring());
        EXPECT_TRUE(toolTests(archive));
        // The archive must be at least as large as the input, which shows that the level was
        // accepted but had no effect.
        EXPECT_GE(fixtures::fs::file_size(archive), 50000u);
    }
}

TEST(Settings, SolidPutsAllFilesInOneBlock) {
    fixtures::TempDir dir;
    makeTree(dir);
    // Counts the distinct blocks that hold file data in an archive made with the given mode.
    auto blocks = [&](bool solid, const std::string& name) {
        bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
        compressor.setSolidMode(solid);
        compressor.compress({dir.wide("top"), dir.wide("one.txt")}, dir.wide(name));
        std::set<std::string> found;
        for (const Entry& entry : listArchive(dir / name)) {
            // Folders and empty files have no data and so belong to no block. Counting them would
            // add a false one.
            if (entry.at("Size") != "0") {
                found.insert(entry.at("Block"));
            }
        }
        return found.size();
    };
    EXPECT_EQ(blocks(true, "solid.7z"), 1u);
    // Without solid mode the three files with data, top/a.txt, top/sub/b.bin and one.txt, get a
    // block each.
    EXPECT_EQ(blocks(false, "plain.7z"), 3u);
}

TEST(Settings, SevenZipPasswordEncryptsDataAndOnRequestHeaders) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.setPassword(L"s3cret");
    compressor.compress({dir.wide("top")}, dir.wide("data.7z"));
    // The same compressor is used again, and the new call replaces the earlier setting for the
    // archives that follow.
    compressor.setPassword(L"s3cret", true);
    compressor.compress({dir.wide("top")}, dir.wide("headers.7z"));

    // Data only: the listing is readable without the password, the content is not.
    EXPECT_EQ(fixtures::sevenZip({"l", (dir / "data.7z").string()}).status, 0);
    for (const Entry& entry : listArchive(dir / "data.7z")) {
        // A folder has no content to encrypt, so the tool marks it with a minus, while the files
        // must show a plus.
        EXPECT_EQ(entry.at("Encrypted"), entry.at("Attributes")[0] == 'D' ? "-" : "+") << entry.at("Path");
    }
    EXPECT_FALSE(toolTests(dir / "data.7z", "wrong"));
    toolExtract(dir / "data.7z", dir / "restored", "s3cret");
    // The archive names its entries from top, so the restored tree lies in restored/top.
    EXPECT_EQ(fixtures::snapshot(dir / "restored/top"), fixtures::snapshot(dir / "top"));

    // Headers too: not even the listing without it.
    EXPECT_NE(fixtures::sevenZip({"l", "-p", (dir / "headers.7z").string()}).status, 0);
    // With the password all five entries of top are listed, so the failure above came from the
    // encryption and not from a damaged archive.
    EXPECT_EQ(listPaths(dir / "headers.7z", "s3cret").size(), 5u);
}

TEST(Settings, HeaderEncryptionNeedsAPassword) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.setPassword(L"", true);
    compressor.compress({dir.wide("one.txt")}, dir.wide("open.7z"));
    EXPECT_EQ(listArchive(dir / "open.7z").at(0).at("Encrypted"), "-");
}

// ZipCrypto falls to a known-plaintext attack, so a Zip password means AES-256; Zip headers
// are never encrypted, even when asked.
TEST(Settings, ZipPasswordUsesAes256) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::Zip);
    compressor.setPassword(L"s3cret", true);
    compressor.compress({dir.wide("top/a.txt")}, dir.wide("out.zip"));
    // The listing is read without a password, which works only because the names stay open
    // although header encryption was requested.
    const Entry entry = listArchive(dir / "out.zip").at(0);
    EXPECT_EQ(entry.at("Path"), "a.txt");
    EXPECT_EQ(entry.at("Encrypted"), "+");
    // The method text can name more than the cipher, so it is searched and not compared as a
    // whole.
    EXPECT_NE(entry.at("Method").find("AES-256"), std::string::npos) << entry.at("Method");
    EXPECT_TRUE(toolTests(dir / "out.zip", "s3cret"));
    EXPECT_FALSE(toolTests(dir / "out.zip", "wrong"));
}

TEST(Settings, TimesAndPermissionsAreStored) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "tool.sh", "#!/bin/sh\n");
    fixtures::fs::permissions(dir / "tool.sh", fixtures::fs::perms(0750));
    // The time is given in UTC by the trailing Z, and -m changes the modification time only.
    ASSERT_EQ(fixtures::run({"touch", "-m", "-d", "2020-01-02 03:04:05Z", (dir / "tool.sh").string()}).status, 0);
    for (const auto* format : {&BitFormat::SevenZip, &BitFormat::Zip}) {
        const auto archive = dir / ("out" + fixtures::narrow(format->extension()));
        bit7z::BitFileCompressor compressor(library(), *format);
        compressor.compress({dir.wide("tool.sh")}, archive.wstring());
        const Entry plain = listArchive(archive).at(0);
        // The first 19 characters hold the date and time down to the second. A format may list
        // fractions after them.
        EXPECT_EQ(plain.at("Modified").substr(0, 19), "2020-01-02 03:04:05");
        EXPECT_NE(plain.at("Attributes").find("-rwxr-x---"), std::string::npos) << plain.at("Attributes");
        // The listing may have no Created field at all, so a missing one counts as blank: the
        // creation time is not stored by default.
        EXPECT_EQ(plain.count("Created") ? plain.at("Created") : "", "");

        compressor.setProperty(L"tc", L"on");
        // The archive must go first, or the second run would update it and the listing might still
        // show the entry made without a creation time.
        fixtures::fs::remove(archive);
        compressor.compress({dir.wide("tool.sh")}, archive.wstring());
        EXPECT_NE(listArchive(archive).at(0).at("Created"), "");
    }
}

TEST(Settings, CallbacksFollowTheWork) {
    fixtures::TempDir dir;
    makeTree(dir);
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    std::uint64_t total = 0;
    std::uint64_t last = 0;
    bool ordered = true;
    std::set<std::wstring> files;
    compressor.setTotalCallback([&](std::uint64_t value) { total = value; });
    // Returns true to let the work go on, since false would stop it. Once a report falls below the
    // one before, ordered stays false.
    compressor.setProgressCallback([&](std::uint64_t done) {
        ordered = ordered && done >= last;
        last = done;
        return true;
    });
    compressor.setFileCallback([&](std::wstring name) { files.insert(std::move(name)); });
    compressor.compress({dir.wide("top"), dir.wide("one.txt")}, dir.wide("out.7z"));
    // The total is the uncompressed size of the three files together, 8004 bytes.
    EXPECT_EQ(total, 5000u + 3000u + 4u);
    // The last report must reach the total, so a progress bar built on these callbacks ends full.
    EXPECT_EQ(last, total);
    EXPECT_TRUE(ordered);
    // The callback reports files but not folders, and its paths use backslashes even on Linux,
    // unlike the paths in the tool's listing.
    EXPECT_EQ(files, (std::set<std::wstring>{L"one.txt", L"top\\a.txt", L"top\\sub\\b.bin"}));
}

}  // namespace
