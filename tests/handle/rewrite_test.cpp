// Re-writing an archive held in memory (both CompressStream forms): every entry is decoded and
// compressed anew, so the password, header encryption, level and solid mode the handle holds
// are what the result has. Checked with the engine's own tool.
#include "handle_support.h"

#include "handle_archive_listing.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using handle_tests::entryContent;
using handle_tests::HostTest;
using handle_tests::listArchive;
using handle_tests::Listing;
using handle_tests::testArchive;

// Plain text that the output must not hold once it is encrypted or compressed.
const std::string kMarker = "PLAINTEXT-MARKER-";

class RewriteTest : public HostTest {
protected:
    // An archive of "in" made by the engine's tool with the options given; its bytes.
    std::vector<unsigned char> makeInput(const std::string& name, const std::vector<std::string>& options) {
        std::string text;
        for (int line = 0; line < 2000; ++line) {
            text += kMarker + std::to_string(line % 7) + "\n";
        }
        file("in/a.txt", text);
        file("in/sub/b.txt", "beta " + text);
        file("in/c.log", kMarker);
        std::vector<std::string> args{"a"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {path(name).string(), "a.txt", "sub", "c.log"});
        EXPECT_EQ(fixtures::sevenZip(args, path("in")).status, 0);
        return fixtures::readBytes(path(name));
    }

    // Both forms: into a byte vector (written out as "memory.EXT") and into "file.EXT".
    std::vector<fs::path> rewriteBothWays(const std::vector<unsigned char>& input, BitOutFormat format,
                                          const std::string& extension) {
        std::vector<unsigned char> output;
        facade.CompressStream(input, output, format);
        fixtures::writeFile(path("memory." + extension), output);
        facade.CompressStream(input, wide("file." + extension), format);
        return {path("memory." + extension), path("file." + extension)};
    }

    static bool holds(const fs::path& archive, const std::string& text) {
        const std::string bytes = fixtures::readFile(archive);
        return bytes.find(text) != std::string::npos;
    }
};

// The fault: the entries were copied as stored, so the archive asked for a password that
// protected nothing; neither level nor solid mode changed a byte.
TEST_F(RewriteTest, PasswordEncryptsEveryEntryAndTheListing) {
    const auto input = makeInput("in.7z", {"-mx=0"});
    facade.setCompressPassword(L"pw", true);

    for (const fs::path& archive : rewriteBothWays(input, BitOutFormat::SevenZip, "7z")) {
        SCOPED_TRACE(archive.filename().string());
        EXPECT_FALSE(holds(archive, kMarker));
        EXPECT_NE(listArchive(archive, "wrong").status, 0);
        const Listing listing = listArchive(archive, "pw");
        ASSERT_EQ(listing.status, 0) << listing.output;
        EXPECT_EQ(listing.paths(), (std::vector<std::string>{"a.txt", "c.log", "sub", "sub/b.txt"}));
        for (const auto& item : listing.items) {
            if (item.at("Attributes").front() != 'D') {
                EXPECT_EQ(item.at("Encrypted"), "+") << item.at("Path");
            }
        }
        EXPECT_TRUE(testArchive(archive, "pw"));
        EXPECT_EQ(entryContent(archive, "c.log", "pw"), kMarker);
    }
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

TEST_F(RewriteTest, ZipEntriesAreEncryptedWithAes) {
    const auto input = makeInput("in.zip", {"-tzip", "-mx=0"});
    facade.setCompressPassword(L"pw", true);

    for (const fs::path& archive : rewriteBothWays(input, BitOutFormat::Zip, "zip")) {
        SCOPED_TRACE(archive.filename().string());
        EXPECT_FALSE(holds(archive, kMarker));
        const Listing listing = listArchive(archive, "pw");
        ASSERT_EQ(listing.status, 0) << listing.output;
        const auto* entry = listing.entry("a.txt");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->at("Encrypted"), "+");
        EXPECT_THAT(entry->at("Method"), testing::HasSubstr("AES-256"));
        EXPECT_TRUE(testArchive(archive, "pw"));
    }
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

// Level and solid mode are the handle's, whichever way the input was made.
TEST_F(RewriteTest, LevelAndSolidModeAreTheHandles) {
    const auto stored = makeInput("stored.7z", {"-mx=0", "-ms=off"});
    facade.setCompressionLevel(bit7z::BitCompressionLevel::Ultra);
    facade.setSolidMode(true);
    for (const fs::path& archive : rewriteBothWays(stored, BitOutFormat::SevenZip, "7z")) {
        SCOPED_TRACE(archive.filename().string());
        const Listing listing = listArchive(archive);
        ASSERT_EQ(listing.status, 0) << listing.output;
        EXPECT_EQ(listing.archive.at("Solid"), "+");
        EXPECT_LT(fs::file_size(archive) * 10, stored.size());
    }

    const auto packed = makeInput("packed.7z", {"-mx=9", "-ms=on"});
    facade.setCompressionLevel(bit7z::BitCompressionLevel::None);
    facade.setSolidMode(false);
    for (const fs::path& archive : rewriteBothWays(packed, BitOutFormat::SevenZip, "7z")) {
        SCOPED_TRACE(archive.filename().string());
        const Listing listing = listArchive(archive);
        ASSERT_EQ(listing.status, 0) << listing.output;
        EXPECT_EQ(listing.archive.at("Solid"), "-");
        EXPECT_TRUE(holds(archive, kMarker));
        EXPECT_EQ(listing.entry("a.txt")->at("Method"), "Copy");
    }
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

// What the engine's tool lists of an entry, less what a new compression decides.
std::vector<std::map<std::string, std::string>> entryFacts(const Listing& listing) {
    std::vector<std::map<std::string, std::string>> facts;
    for (auto item : listing.items) {
        for (const char* decided :
             {"Packed Size", "Method", "Block", "Encrypted", "Offset", "Characteristics", "Version"}) {
            item.erase(decided);
        }
        facts.push_back(std::move(item));
    }
    std::sort(facts.begin(), facts.end(),
              [](const auto& left, const auto& right) { return left.at("Path") < right.at("Path"); });
    return facts;
}

struct FidelityCase {
    const char* name;
    BitOutFormat format;
    const char* archive;  // made in the folder "in"
    std::vector<std::string> command;  // run there; "7z" is the engine's own tool
};

class RewriteFidelity : public RewriteTest, public testing::WithParamInterface<FidelityCase> {};

// Names, sizes, times, attributes, CRCs and links come through the decoding unchanged.
TEST_P(RewriteFidelity, EntriesKeepEverythingButHowTheyAreStored) {
    const FidelityCase& c = GetParam();
    file("in/a.txt", "alpha");
    file("in/dir/b.txt", "beta");
    fs::permissions(path("in/dir/b.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
    fs::create_symlink("dir/b.txt", path("in/link"));
    ASSERT_EQ(fixtures::run({"touch", "-h", "-d", "2001-02-03 04:05:06", path("in/a.txt").string(),
                             path("in/link").string(), path("in/dir").string()})
                  .status,
              0);
    const std::vector<std::string> rest(c.command.begin() + 1, c.command.end());
    ASSERT_EQ((c.command.front() == "7z" ? fixtures::sevenZip(rest, path("in")) : fixtures::run(c.command, path("in")))
                  .status,
              0);
    const fs::path archive = path("in") / c.archive;
    facade.setCompressionLevel(bit7z::BitCompressionLevel::Max);

    std::vector<unsigned char> output;
    facade.CompressStream(fixtures::readBytes(archive), output, c.format);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    fixtures::writeFile(path("out.arc"), output);
    const Listing after = listArchive(path("out.arc"));
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(entryFacts(after), entryFacts(listArchive(archive)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RewriteFidelity,
    testing::Values(
        FidelityCase{"sevenzip", BitOutFormat::SevenZip, "in.7z", {"7z", "a", "-snl", "in.7z", "a.txt", "dir", "link"}},
        FidelityCase{"zip", BitOutFormat::Zip, "in.zip", {"7z", "a", "-snl", "in.zip", "a.txt", "dir", "link"}},
        FidelityCase{"wim", BitOutFormat::Wim, "in.wim", {"7z", "a", "in.wim", "a.txt", "dir"}},
        FidelityCase{"tar", BitOutFormat::Tar, "in.tar", {"tar", "-cf", "in.tar", "a.txt", "dir", "link"}},
        FidelityCase{"gzip", BitOutFormat::GZip, "a.txt.gz", {"gzip", "-k", "a.txt"}},
        FidelityCase{"xz", BitOutFormat::Xz, "a.txt.xz", {"xz", "-k", "a.txt"}},
        FidelityCase{"bzip2", BitOutFormat::BZip2, "a.txt.bz2", {"bzip2", "-k", "a.txt"}}),
    [](const testing::TestParamInfo<FidelityCase>& row) { return std::string(row.param.name); });

// An encrypted input is decoded with the extraction password, or one the host gives when asked;
// the new archive has the compression password only.
TEST_F(RewriteTest, EncryptedInputTakesTheExtractionPassword) {
    const auto input = makeInput("in.7z", {"-pold", "-mhe=on"});
    facade.setCompressPassword(L"new", true);

    facade.setUnCompressPassword(L"old");
    std::vector<unsigned char> stored;
    facade.CompressStream(input, stored, BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    EXPECT_TRUE(recorder.only("password(").empty());
    fixtures::writeFile(path("stored.7z"), stored);
    EXPECT_TRUE(testArchive(path("stored.7z"), "new"));
    EXPECT_FALSE(testArchive(path("stored.7z"), "old"));

    facade.setUnCompressPassword(L"");
    recorder.passwords = {L"old"};
    facade.CompressStream(input, wide("asked.7z"), BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.only("password("), std::vector<std::string>{"password(false,)"});
    EXPECT_TRUE(testArchive(path("asked.7z"), "new"));
    EXPECT_EQ(entryContent(path("asked.7z"), "c.log", "new"), kMarker);
}

// Without the input's password nothing is written, and the failure is reported once.
TEST_F(RewriteTest, EncryptedInputWithoutItsPasswordFails) {
    for (const char* options : {"-mhe=on", "-mhe=off"}) {
        SCOPED_TRACE(options);
        recorder.calls.clear();
        fs::remove(path("in.7z"));
        const auto input = makeInput("in.7z", {"-pold", options});
        facade.SetFilePasswordCallback({});
        facade.setCompressPassword(L"old", false);  // the new archive's, never tried on the input

        std::vector<unsigned char> output;
        facade.CompressStream(input, output, BitOutFormat::SevenZip);
        facade.CompressStream(input, wide("out.7z"), BitOutFormat::SevenZip);

        EXPECT_EQ(exceptions().size(), 2u) << testing::PrintToString(recorder.calls);
        EXPECT_TRUE(output.empty());
        EXPECT_FALSE(fs::exists(path("out.7z")));
    }
}

// The host can stop while the input is decoded, before anything is compressed.
TEST_F(RewriteTest, StopWhileDecodingWritesNothing) {
    file("in/big.bin", fixtures::randomData(3000000));
    ASSERT_EQ(fixtures::sevenZip({"a", "-mx=1", path("in.7z").string(), "big.bin"}, path("in")).status, 0);
    const auto input = fixtures::readBytes(path("in.7z"));
    recorder.progressDefault = false;

    facade.CompressStream(input, wide("out.7z"), BitOutFormat::SevenZip);

    EXPECT_THAT(exceptions(), testing::ElementsAre(testing::StartsWith("exception(-1,Error while compressing files")));
    EXPECT_TRUE(recorder.only("total(").empty());
    EXPECT_FALSE(fs::exists(path("out.7z")));
}

}  // namespace
