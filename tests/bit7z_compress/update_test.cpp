// Compressing into an archive that exists: refused, appended to, or updated by the update
// mode; a stop or a failure leaves the old archive exactly as it was and nothing beside it.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace compresstesting;
using bit7z::UpdateMode;
namespace BitFormat = bit7z::BitFormat;

// One format the suite runs with. The format is held by reference, so it must name an object that
// lives until the last test has run.
struct UpdateCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
};

// Runs each test once per format, each time in a fresh folder. SetUp makes the archive and keeps
// its bytes in original; a test then writes to the same path through a compressor of its own and
// compares what is there with those bytes or with a listing.
class Update : public testing::TestWithParam<UpdateCase> {
protected:
    // An archive with a.txt ("old") and keep.txt, and new files a.txt ("new") and new.txt.
    void SetUp() override {
        fixtures::writeFile(dir / "old/a.txt", "old a\n");
        fixtures::writeFile(dir / "old/keep.txt", "keep\n");
        fixtures::writeFile(dir / "new/a.txt", "new a\n");
        fixtures::writeFile(dir / "new/new.txt", "new\n");
        bit7z::BitFileCompressor compressor(library(), GetParam().format);
        // No archive exists yet, so this call creates one. The entries are stored as a.txt and
        // keep.txt, without the old folder, which is why new/a.txt later meets an entry of the
        // same path.
        compressor.compress({dir.wide("old/a.txt"), dir.wide("old/keep.txt")}, archive().wstring());
        // Read only after the compression has finished: this is the state that every refused,
        // stopped or failed update must leave behind, byte for byte.
        original = fixtures::readBytes(archive());
    }

    fixtures::fs::path archive() const { return dir / GetParam().archive; }
    void addNewFiles(bit7z::BitFileCompressor& compressor) const {
        compressor.compress({dir.wide("new/a.txt"), dir.wide("new/new.txt")}, archive().wstring());
    }
    // The archive's folder holds only the archive: no temporary file was left behind.
    void expectNothingBeside() const {
        std::vector<std::string> names;
        for (const auto& entry : fixtures::fs::directory_iterator(dir.path())) {
            // The input folders old and new lie here too, so only regular files count. A missing
            // archive fails the comparison just as an extra file does.
            if (entry.is_regular_file()) {
                names.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(names, std::vector<std::string>{GetParam().archive});
    }

    fixtures::TempDir dir;
    fixtures::Bytes original;
};

TEST_P(Update, ModeNoneRefusesAndKeepsTheArchive) {
    bit7z::BitFileCompressor compressor(library(), GetParam().format);
    compressor.setUpdateMode(UpdateMode::None);
    const std::string message = failureOf([&] { addNewFiles(compressor); });
    // rfind with position 0 tests for a prefix: it gives 0 only if the message starts with this
    // text. A run that did not fail gives an empty message and so fails the check as well.
    EXPECT_EQ(message.rfind("Cannot update the existing archive: ", 0), 0u) << message;
    EXPECT_EQ(fixtures::readBytes(archive()), original);
    expectNothingBeside();
}

TEST_P(Update, AppendKeepsEveryOldEntry) {
    bit7z::BitFileCompressor compressor(library(), GetParam().format);
    compressor.setUpdateMode(UpdateMode::Append);
    addNewFiles(compressor);
    EXPECT_TRUE(toolTests(archive()));
    std::vector<std::string> paths = listPaths(archive());
    std::sort(paths.begin(), paths.end());
    // Two old entries and two new ones make four: appending does not look for equal paths, so
    // a.txt is there twice. The list is sorted first because the order of entries is not what is
    // tested.
    EXPECT_EQ(paths, (std::vector<std::string>{"a.txt", "a.txt", "keep.txt", "new.txt"}));
    expectNothingBeside();
}

TEST_P(Update, UpdateReplacesTheEntryWithTheSamePath) {
    bit7z::BitFileCompressor compressor(library(), GetParam().format);
    compressor.setUpdateMode(UpdateMode::Update);
    addNewFiles(compressor);
    EXPECT_TRUE(toolTests(archive()));
    // The 7z handler orders entries itself; which ones are there is what counts.
    std::vector<std::string> paths = listPaths(archive());
    std::sort(paths.begin(), paths.end());
    // Two old entries and two new ones, less the replaced a.txt, make three.
    EXPECT_EQ(paths, (std::vector<std::string>{"a.txt", "keep.txt", "new.txt"}));
    toolExtract(archive(), dir / "out");
    // The listing cannot tell which a.txt survived; only the extracted content shows that the new
    // one took the old one's place, while keep.txt came through unchanged.
    EXPECT_EQ(fixtures::readFile(dir / "out/a.txt"), "new a\n");
    EXPECT_EQ(fixtures::readFile(dir / "out/keep.txt"), "keep\n");
    fixtures::fs::remove_all(dir / "out");
    expectNothingBeside();
}

TEST_P(Update, StopMidwayKeepsTheOldArchive) {
    // 3 << 20 is 3,145,728 bytes. Random data hardly compresses, so there is real work to report
    // and the stop falls in the middle of the run.
    fixtures::writeFile(dir / "new/big.bin", fixtures::randomData(3 << 20));
    bit7z::BitFileCompressor compressor(library(), GetParam().format);
    // Stops at the first report of work done.
    compressor.setProgressCallback([](std::uint64_t done) { return done == 0; });
    const std::string message = failureOf([&] {
        compressor.compress({dir.wide("new/a.txt"), dir.wide("new/big.bin")}, archive().wstring());
    });
    // This prefix differs from the one of a refused update, so it shows that the compression had
    // begun and was stopped, not turned down because of the existing archive.
    EXPECT_EQ(message.rfind("Error while compressing files: ", 0), 0u) << message;
    EXPECT_EQ(fixtures::readBytes(archive()), original);
    expectNothingBeside();
}

// A caller's callback that throws stops the engine; its exception reaches the caller as it was.
TEST_P(Update, ThrowingCallbackReachesTheCallerAndKeepsTheOldArchive) {
    const struct {
        const char* name;
        std::function<void(bit7z::BitFileCompressor&)> install;
    } cases[] = {
        {"total", [](auto& c) { c.setTotalCallback([](std::uint64_t) { throw std::runtime_error("host failure"); }); }},
        {"progress",
         [](auto& c) {
             c.setProgressCallback([](std::uint64_t) -> bool { throw std::runtime_error("host failure"); });
         }},
        {"file", [](auto& c) { c.setFileCallback([](std::wstring) { throw std::runtime_error("host failure"); }); }},
    };
    for (const auto& c : cases) {
        bit7z::BitFileCompressor compressor(library(), GetParam().format);
        c.install(compressor);
        EXPECT_EQ(failureOf([&] { addNewFiles(compressor); }), "host failure") << c.name;
        EXPECT_EQ(fixtures::readBytes(archive()), original) << c.name;
        expectNothingBeside();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Update,
                         testing::Values(UpdateCase{"SevenZip", BitFormat::SevenZip, "old.7z"},
                                         UpdateCase{"Zip", BitFormat::Zip, "old.zip"},
                                         UpdateCase{"Tar", BitFormat::Tar, "old.tar"},
                                         UpdateCase{"Wim", BitFormat::Wim, "old.wim"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A gzip file is written here for a single input, and no mode may add to it or replace it. The
// first compression creates a.gz; the same compressor then tries again under each mode.
TEST(UpdateSingleStream, ExistingArchiveIsRefusedInEveryMode) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", "a\n");
    bit7z::BitFileCompressor compressor(library(), BitFormat::GZip);
    compressor.compress({dir.wide("a.txt")}, dir.wide("a.gz"));
    const auto original = fixtures::readBytes(dir / "a.gz");
    for (const auto mode : {UpdateMode::None, UpdateMode::Append, UpdateMode::Update}) {
        compressor.setUpdateMode(mode);
        const std::string message = failureOf([&] { compressor.compress({dir.wide("a.txt")}, dir.wide("a.gz")); });
        EXPECT_EQ(message.rfind("Cannot update the existing archive: ", 0), 0u) << message;
    }
    // One check after the loop is enough, since a change made in any of the three rounds would
    // still show.
    EXPECT_EQ(fixtures::readBytes(dir / "a.gz"), original);
}

TEST(UpdateNewArchive, StopLeavesNoFile) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "in/big.bin", fixtures::randomData(1 << 20));
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    // Returning false asks for a stop at the very first report. The callback stays set, so it also
    // ends the second run below.
    compressor.setProgressCallback([](std::uint64_t) { return false; });
    EXPECT_NE(failureOf([&] { compressor.compress({dir.wide("in")}, dir.wide("new.7z")); }), "");
    // The second run covers split output: 1,048,576 bytes of random data would fill more than ten
    // volumes of 100,000 bytes, and none of them may remain.
    compressor.setVolumeSize(100000);
    EXPECT_NE(failureOf([&] { compressor.compress({dir.wide("in")}, dir.wide("split.7z")); }), "");
    std::vector<std::string> names;
    for (const auto& entry : fixtures::fs::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Folders are counted here as well, so the input folder is the one name expected; its content
    // is not listed because the iterator does not descend.
    EXPECT_EQ(names, std::vector<std::string>{"in"});
}

// The compressor's password opens the old archive's encrypted headers and encrypts the new
// entries; the old entries stay readable with it.
TEST(UpdateEncrypted, HeaderEncryptedArchiveTakesNewEntries) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", "a\n");
    fixtures::writeFile(dir / "b.txt", "b\n");
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    // The second argument asks for encrypted headers, so that even the list of names needs the
    // password.
    compressor.setPassword(L"s3cret", true);
    compressor.compress({dir.wide("a.txt")}, dir.wide("locked.7z"));
    compressor.compress({dir.wide("b.txt")}, dir.wide("locked.7z"));
    // Listing without the password must still fail after the update: the rewritten archive may not
    // expose its names.
    EXPECT_NE(fixtures::sevenZip({"l", "-p", (dir / "locked.7z").string()}).status, 0);
    EXPECT_TRUE(toolTests(dir / "locked.7z", "s3cret"));
    toolExtract(dir / "locked.7z", dir / "out", "s3cret");
    EXPECT_EQ(fixtures::readFile(dir / "out/a.txt"), "a\n");
    EXPECT_EQ(fixtures::readFile(dir / "out/b.txt"), "b\n");

    bit7z::BitFileCompressor withoutPassword(library(), BitFormat::SevenZip);
    const auto before = fixtures::readBytes(dir / "locked.7z");
    // Without the password the old entries cannot be read, so the update has to fail before it
    // touches the file.
    EXPECT_NE(failureOf([&] { withoutPassword.compress({dir.wide("b.txt")}, dir.wide("locked.7z")); }), "");
    EXPECT_EQ(fixtures::readBytes(dir / "locked.7z"), before);
}

}  // namespace
