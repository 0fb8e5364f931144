// Listings through the reader agree with the engine tool's own technical listing (7z l -slt)
// for archives made by the engine's tool and by the standard tools.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::mustRun;

// One archive to list: make builds it, formatId is what detection must find, and password is what
// both the tool and the reader receive.
struct ListingCase {
    const char* name;
    std::uint8_t formatId;
    // Makes the archive from the source tree and returns its path.
    std::function<fs::path(const fixtures::TempDir&, const fs::path&)> make;
    // Empty also for archives whose data alone are encrypted, because their listing can be read
    // without it; the 7z case with encrypted headers needs one.
    std::string password;
};

// Reads a field of the tool's listing, where an absent or blank value counts as 0. With base 16,
// as used for the CRC, "1A" gives 26.
std::uint64_t number(const std::string& text, int base = 10) {
    return text.empty() ? 0 : std::stoull(text, nullptr, base);
}

// "2026-12-22 16:54:00.4253805" (UTC) as ticks of 100 ns since 1970.
std::int64_t ticksOf(const std::string& text) {
    std::tm parts{};
    // strptime stops after the seconds and leaves the fraction unread; it is cut out by position
    // below.
    if (strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts) == nullptr) {
        ADD_FAILURE() << "time " << text;
        return 0;
    }
    // The date and time take 19 characters and the point is at index 19, so the digits start at
    // 20. The length test keeps substr from throwing on a time without a fraction.
    std::string fraction = text.size() > 20 ? text.substr(20) : "";
    // Padding on the right gives the digits their weight in 100 ns ticks: "5" becomes "5000000",
    // half a second, and an empty fraction becomes seven zeros.
    fraction.resize(7, '0');
    // timegm reads the parts as UTC, whatever the local time zone is.
    return static_cast<std::int64_t>(timegm(&parts)) * 10'000'000 + std::stoll(fraction);
}

// The reader is expected to separate folders with backslashes while the tool prints slashes, so
// "docs/a.txt" becomes "docs\a.txt" before the comparison.
std::string reportedPath(std::string path) {
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// The Folder field decides when the listing has one. Otherwise an Attributes value that begins
// with D marks a folder, and an item with neither field counts as a file.
bool toolFolder(const bit7ztest::ToolItem& item) {
    const auto folder = item.find("Folder");
    if (folder != item.end()) {
        return folder->second == "+";
    }
    const auto attributes = item.find("Attributes");
    return attributes != item.end() && attributes->second.rfind('D', 0) == 0;
}

// A missing key gives an empty string, which number turns into 0, so the reader must report 0 for
// a size or CRC that the tool does not print.
std::string field(const bit7ztest::ToolItem& item, const std::string& key) {
    const auto found = item.find(key);
    return found == item.end() ? std::string() : found->second;
}

fs::path sevenZipArchive(const fixtures::TempDir& dir, const fs::path& src, const std::string& name,
                         const std::vector<std::string>& options) {
    // The options go before the archive's name, and "." together with the source as working folder
    // keeps the stored paths relative.
    std::vector<std::string> args{"a"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back((dir / name).string());
    args.push_back(".");
    const fixtures::CommandResult result = fixtures::sevenZip(args, src);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a path.
    EXPECT_EQ(result.status, 0) << result.output;
    return dir / name;
}

fs::path compressedFile(const fixtures::TempDir& dir, const fs::path& src, const std::string& tool,
                        const std::string& extension) {
    // The tool works on a copy, so its output lands in dir and the source tree stays as it was; -k
    // keeps the input file that these tools would otherwise delete.
    const fs::path copy = dir / "readme.txt";
    fs::copy_file(src / "readme.txt", copy, fs::copy_options::overwrite_existing);
    mustRun({tool, "-k", "-f", copy.string()});
    return dir / ("readme.txt" + extension);
}

const ListingCase kCases[] = {
    {"7z", 0x07, [](auto& d, auto& s) { return sevenZipArchive(d, s, "a.7z", {}); }, ""},
    {"7z encrypted data", 0x07, [](auto& d, auto& s) { return sevenZipArchive(d, s, "a.7z", {"-pSecret"}); }, ""},
    {"7z encrypted headers", 0x07,
     [](auto& d, auto& s) {
         return sevenZipArchive(d, s, "a.7z", {"-pSecret", "-mhe=on"});
     },
     "Secret"},
    {"zip by 7z", 0x01, [](auto& d, auto& s) { return sevenZipArchive(d, s, "a.zip", {"-tzip"}); }, ""},
    {"zip", 0x01,
     [](auto& d, auto& s) {
         mustRun({"zip", "-q", "-r", (d / "b.zip").string(), "."}, s);
         return d / "b.zip";
     },
     ""},
    {"zip encrypted", 0x01,
     [](auto& d, auto& s) {
         mustRun({"zip", "-q", "-r", "-P", "secret", (d / "c.zip").string(), "."}, s);
         return d / "c.zip";
     },
     ""},
    {"tar", 0xEE,
     [](auto& d, auto& s) {
         mustRun({"tar", "cf", (d / "a.tar").string(), "."}, s);
         return d / "a.tar";
     },
     ""},
    {"gzip", 0xEF, [](auto& d, auto& s) { return compressedFile(d, s, "gzip", ".gz"); }, ""},
    {"bzip2", 0x02, [](auto& d, auto& s) { return compressedFile(d, s, "bzip2", ".bz2"); }, ""},
    {"xz", 0x0C, [](auto& d, auto& s) { return compressedFile(d, s, "xz", ".xz"); }, ""},
    {"iso", 0xE7,
     [](auto& d, auto& s) {
         mustRun({"genisoimage", "-quiet", "-R", "-J", "-o", (d / "a.iso").string(), s.string()});
         return d / "a.iso";
     },
     ""},
};

class Listing : public testing::TestWithParam<ListingCase> {
protected:
    // Child processes inherit this variable, so the tool prints its times in UTC, as ticksOf reads
    // them. It has to be set before an archive is made, because zip also stores local times
    // without a zone.
    static void SetUpTestSuite() { setenv("TZ", "UTC", 1); }
};

TEST_P(Listing, AgreesWithTheEngineTool) {
    const ListingCase& c = GetParam();
    fixtures::TempDir dir;
    const fs::path archive = c.make(dir, bit7ztest::makeSourceTree(dir));
    const std::vector<bit7ztest::ToolItem> expected = bit7ztest::toolListing(
        archive, c.password.empty() ? std::vector<std::string>{} : std::vector{"-p" + c.password});

    const bit7z::BitArchiveReader reader(bit7ztest::engine(), fixtures::wide(archive.string()), bit7z::BitFormat::Auto,
                                         fixtures::wide(c.password));
    EXPECT_EQ(reader.detectedFormat().value(), c.formatId);
    const std::vector<bit7z::BitArchiveItem> items = reader.items();
    ASSERT_EQ(items.size(), expected.size());
    std::uint64_t size = 0;
    std::uint32_t folders = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bit7z::BitArchiveItem& item = items[i];
        const bit7ztest::ToolItem& tool = expected[i];
        SCOPED_TRACE(field(tool, "Path"));
        EXPECT_EQ(item.index(), i);
        EXPECT_EQ(fixtures::narrow(item.path()), reportedPath(field(tool, "Path")));
        EXPECT_EQ(item.isDir(), toolFolder(tool));
        EXPECT_EQ(item.size(), number(field(tool, "Size")));
        EXPECT_EQ(item.packSize(), number(field(tool, "Packed Size")));
        EXPECT_EQ(item.crc(), number(field(tool, "CRC"), 16));
        EXPECT_EQ(item.isEncrypted(), field(tool, "Encrypted") == "+");
        for (const auto& [key, time] :
             {std::pair{"Modified", item.lastWriteTime()}, {"Created", item.creationTime()}}) {
            if (!field(tool, key).empty()) {
                EXPECT_EQ(time.time_since_epoch().count(), ticksOf(field(tool, key))) << key;
            }
        }
        folders += item.isDir() ? 1 : 0;
        size += item.isDir() ? 0 : item.size();
    }
    EXPECT_EQ(reader.itemsCount(), items.size());
    EXPECT_EQ(reader.foldersCount(), folders);
    EXPECT_EQ(reader.filesCount(), items.size() - folders);
    EXPECT_EQ(reader.size(), size);
    EXPECT_EQ(reader.isPasswordDefined(), !c.password.empty());
    EXPECT_EQ(reader.archivePath(), fixtures::wide(archive.string()));
}

INSTANTIATE_TEST_SUITE_P(Archives, Listing, testing::ValuesIn(kCases), [](const auto& row) {
    std::string name = row.param.name;
    for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

TEST(Listing, ItemNamesAndExtensionsComeFromThePathWhenTheEngineGivesNone) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/docs/report.final.txt", "x");
    fixtures::writeFile(dir / "src/.hidden", "y");
    fixtures::writeFile(dir / "src/my.folder/z", "z");
    const fs::path archive = sevenZipArchive(dir, dir / "src", "a.7z", {});
    const bit7z::BitArchiveReader reader(bit7ztest::engine(), fixtures::wide(archive.string()),
                                         bit7z::BitFormat::SevenZip);
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> seen;
    for (const auto& item : reader.items()) {
        seen[item.path()] = {item.name(), item.extension()};
    }
    EXPECT_EQ(seen[L"docs\\report.final.txt"], std::pair(std::wstring(L"report.final.txt"), std::wstring(L"txt")));
    EXPECT_EQ(seen[L".hidden"], std::pair(std::wstring(L".hidden"), std::wstring()));
    EXPECT_EQ(seen[L"docs"], std::pair(std::wstring(L"docs"), std::wstring()));
    // A folder has no extension, even with a dot in its name.
    EXPECT_EQ(seen[L"my.folder"], std::pair(std::wstring(L"my.folder"), std::wstring()));
}

}  // namespace
