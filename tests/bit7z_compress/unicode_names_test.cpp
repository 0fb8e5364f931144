// Names of characters of every UTF-8 length, those past U+FFFF (emoji, CJK extension B)
// included, go through every writer and reader of the engine whole: ours into the standard
// tools, theirs into ours, and ours into ours, names, link targets, renames and comments alike.
#include "bit7z_compress_support.h"

#include "bit7z/bitarchiveeditor.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

// One name for each UTF-8 length, a folder named by a character past U+FFFF, and two names
// that differ only past U+FFFF (their low 16 bits or a lone surrogate would make them one).
const std::vector<std::string> kNames{"a.txt",
                                      "\xC3\xA9.txt",
                                      "\xE4\xB8\xAD.txt",
                                      "g\xF0\x9F\x98\x80.txt",
                                      "\xF0\x9F\x98\x81.txt",
                                      "\xF0\x9F\x98\x81"
                                      "dir/\xF0\xA0\x80\x80.txt"};

void makeUnicodeTree(const fs::path& root) {
    for (const std::string& name : kNames) {
        fixtures::writeFile(root / "top" / name, "data of " + name);
    }
}

std::vector<std::string> readerPaths(const fs::path& archive) {
    bit7z::BitArchiveReader reader(library(), archive.wstring());
    std::vector<std::string> paths;
    for (std::uint32_t index = 0; index < reader.itemsCount(); ++index) {
        paths.push_back(fixtures::narrow(reader.archive().itemAt(index).path()));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> expectedPaths() {
    std::vector<std::string> paths{"top", "top\\\xF0\x9F\x98\x81"
                                          "dir"};
    for (const std::string& name : kNames) {
        std::string path = "top\\" + name;
        std::replace(path.begin(), path.end(), '/', '\\');
        paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct UnicodeCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
    // The standard tool's command that makes the archive of "top" in the current folder, and
    // the one that extracts it into the current folder; "@" stands for the archive.
    std::vector<std::string> make;
    std::vector<std::string> extract;
};

std::vector<std::string> withArchive(std::vector<std::string> command, const fs::path& archive) {
    std::replace(command.begin(), command.end(), std::string("@"), archive.string());
    return command;
}

class UnicodeNames : public testing::TestWithParam<UnicodeCase> {};

TEST_P(UnicodeNames, OursIntoTheToolsAndOurselves) {
    const UnicodeCase& param = GetParam();
    fixtures::TempDir dir;
    makeUnicodeTree(dir / "source");
    fs::create_symlink("g\xF0\x9F\x98\x80.txt", dir / "source/top/link\xF0\x9F\x98\x80");
    const fs::path archive = dir / param.archive;
    bit7z::BitFileCompressor compressor(library(), param.format);
    compressor.compress({fixtures::wide((dir / "source/top").string())}, archive.wstring());

    std::vector<std::string> expected = expectedPaths();
    expected.push_back("top\\link\xF0\x9F\x98\x80");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(readerPaths(archive), expected);

    bit7z::BitExtractor extractor(library(), param.format);
    extractor.extract(archive.wstring(), fixtures::wide((dir / "ours").string()));
    EXPECT_EQ(fixtures::snapshot(dir / "ours"), fixtures::snapshot(dir / "source"));
    EXPECT_EQ(fs::read_symlink(dir / "ours/top/link\xF0\x9F\x98\x80"), fs::path("g\xF0\x9F\x98\x80.txt"));

    fs::create_directories(dir / "theirs");
    const auto extracted = fixtures::run(withArchive(param.extract, archive), dir / "theirs");
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    EXPECT_EQ(fixtures::snapshot(dir / "theirs"), fixtures::snapshot(dir / "source"));
}

TEST_P(UnicodeNames, TheToolsIntoOurs) {
    const UnicodeCase& param = GetParam();
    fixtures::TempDir dir;
    makeUnicodeTree(dir / "source");
    std::vector<std::string> make = withArchive(param.make, dir / param.archive);
    make.push_back("top");
    const auto made = fixtures::run(make, dir / "source");
    ASSERT_EQ(made.status, 0) << made.output;

    EXPECT_EQ(readerPaths(dir / param.archive), expectedPaths());
    bit7z::BitExtractor extractor(library(), param.format);
    extractor.extract((dir / param.archive).wstring(), fixtures::wide((dir / "ours").string()));
    EXPECT_EQ(fixtures::snapshot(dir / "ours"), fixtures::snapshot(dir / "source"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, UnicodeNames,
    testing::Values(
        UnicodeCase{
            "SevenZip", bit7z::BitFormat::SevenZip, "u.7z", {"7z", "a", "-bd", "@"}, {"7z", "x", "-bd", "-snl", "@"}},
        UnicodeCase{"Zip", bit7z::BitFormat::Zip, "u.zip", {"7z", "a", "-bd", "-tzip", "@"}, {"unzip", "-q", "@"}},
        UnicodeCase{"Tar", bit7z::BitFormat::Tar, "u.tar", {"tar", "-cf", "@"}, {"tar", "-xf", "@"}},
        UnicodeCase{
            "Wim", bit7z::BitFormat::Wim, "u.wim", {"7z", "a", "-bd", "-twim", "@"}, {"7z", "x", "-bd", "-snl", "@"}}),
    [](const testing::TestParamInfo<UnicodeCase>& param) { return std::string(param.param.name); });

// Info-ZIP writes the same names as bytes without the UTF-8 flag; they read back the same.
TEST(UnicodeNames, AZipByInfoZipReadsBack) {
    fixtures::TempDir dir;
    makeUnicodeTree(dir / "source");
    const auto made = fixtures::run({"zip", "-qr", (dir / "u.zip").string(), "top"}, dir / "source");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(readerPaths(dir / "u.zip"), expectedPaths());
}

TEST(UnicodeNames, ARenameToACharacterPastFfffIsStoredWhole) {
    for (const auto* format : {&bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Wim, &bit7z::BitFormat::Zip}) {
        fixtures::TempDir dir;
        fixtures::writeFile(dir / "plain.txt", "plain");
        const fs::path archive = dir / "r.arc";
        bit7z::BitFileCompressor(library(), *format)
            .compress({fixtures::wide((dir / "plain.txt").string())}, archive.wstring());
        bit7z::BitArchiveEditor(library(), *format).renameItem(archive.wstring(), 0, L"\U0001F601.txt");
        EXPECT_EQ(listPaths(archive), std::vector<std::string>{"\xF0\x9F\x98\x81.txt"}) << format->extension();
        EXPECT_EQ(readerPaths(archive), std::vector<std::string>{"\xF0\x9F\x98\x81.txt"}) << format->extension();
    }
}

// An encoding that can give any 32-bit value (UCS-4) still gives names of Unicode scalar values.
TEST(UnicodeNames, DecodedNamesAreAlwaysScalarValues) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src" / "KKaK\xFF\xFE\xFD\xFC", "x");
    const auto made = fixtures::run({"zip", "-q", (dir / "u.zip").string(), "KKaK\xFF\xFE\xFD\xFC"}, dir / "src");
    ASSERT_EQ(made.status, 0) << made.output;
    bit7z::BitArchiveReader reader(library(), dir.wide("u.zip"), bit7z::BitFormat::Auto, L"", L"UCS-4");
    ASSERT_EQ(reader.itemsCount(), 1u);
    const std::wstring path = reader.archive().itemAt(0).path();
    EXPECT_FALSE(path.empty());
    for (const wchar_t c : path) {
        const auto code = static_cast<char32_t>(c);
        EXPECT_TRUE(code < 0x110000 && (code < 0xD800 || code > 0xDFFF))
            << std::hex << static_cast<std::uint32_t>(code);
    }
}

// Zip comments are bytes: decoded as the names are, whatever the process's locale, and whole
// though they hold a NUL byte (which the engine stops at).
TEST(UnicodeNames, ZipCommentsAreDecodedAsNamesAre) {
    using namespace std::string_literals;
    struct CommentCase {
        const char* bytes;  // as a Python bytes literal
        std::wstring encoding;
        std::wstring expected;
    };
    for (const CommentCase& test :
         {CommentCase{"'smile \\U0001F600 caf\\u00e9'.encode()", L"", L"smile \U0001F600 caf\u00E9"},
          CommentCase{"'\\u041f\\u0440\\u0438\\u0432\\u0435\\u0442'.encode('cp866')", L"CP866",
                      L"\u041F\u0440\u0438\u0432\u0435\u0442"},
          CommentCase{"b'first\\0second'", L"", L"first\0second"s},
          CommentCase{"b'\\0starts with it, ends too\\0'", L"", L"\0starts with it, ends too\0"s},
          CommentCase{"'caf\\u00e9\\0\\U0001F600 PK\\5\\6'.encode()", L"", L"caf\u00E9\0\U0001F600 PK\5\6"s},
          CommentCase{"'\\u041f\\u0440\\0\\u0438'.encode('cp866')", L"CP866", L"\u041F\u0440\0\u0438"s}}) {
        fixtures::TempDir dir;
        const auto made = fixtures::python(std::string("import zipfile, sys\n"
                                                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                       "    z.writestr('a.txt', 'a')\n"
                                                       "    z.comment = ") +
                                               test.bytes + "\n",
                                           {(dir / "c.zip").string()});
        ASSERT_EQ(made.status, 0) << made.output;
        bit7z::BitArchiveReader reader(library(), dir.wide("c.zip"), bit7z::BitFormat::Auto, L"", test.encoding);
        EXPECT_EQ(reader.comment(), test.expected);
    }
}

}  // namespace
