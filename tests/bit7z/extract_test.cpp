// Extraction reproduces the archived files byte for byte, into a folder, a map, a buffer and a
// stream, and refuses bad requests with the texts callers rely on.
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = fixtures::fs;
using bit7z::BitFormat::SevenZip;

// A 7z archive of the source tree, made by the engine's own tool.
struct Archived {
    // Must stay above source and archive: members are initialised in the order of declaration, and
    // both are built from it.
    fixtures::TempDir dir;
    fs::path source = bit7ztest::makeSourceTree(dir);
    fs::path archive = dir / "a.7z";

    // Options go between the command and the archive name, so {"-tzip"} gives "a -tzip <archive>
    // .". The file is called a.7z whatever the type, so a zip or tar made here carries a
    // misleading extension.
    explicit Archived(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"a"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {archive.string(), "."});
        const fixtures::CommandResult result = fixtures::sevenZip(args, source);
        EXPECT_EQ(result.status, 0) << result.output;
    }
    std::wstring path() const { return fixtures::wide(archive.string()); }
    std::wstring out(const std::string& name = "out") const { return dir.wide(name); }
};

// Linear search for an exact path, written with backslashes. If nothing matches, the failure is
// recorded without ending the test, and the caller continues with index 0.
std::uint32_t indexOf(const bit7z::BitInputArchive& input, const std::wstring& path) {
    for (const auto& item : input.items()) {
        if (item.path() == path) {
            return item.index();
        }
    }
    ADD_FAILURE() << "no item " << fixtures::narrow(path);
    return 0;
}

TEST(ExtractToFolder, ReproducesTheTreeWithItsTimes) {
    for (const char* type : {"-t7z", "-tzip", "-ttar"}) {
        SCOPED_TRACE(type);
        const Archived archived({type});
        const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Auto);
        extractor.extract(archived.path(), archived.out());
        EXPECT_EQ(fixtures::snapshot(archived.dir / "out"), fixtures::snapshot(archived.source));
        for (const char* name : {"data.bin", "docs", "docs/deep/note.md"}) {
            struct stat from {
            }, to{};
            ASSERT_EQ(stat((archived.source / name).c_str(), &from), 0);
            ASSERT_EQ(stat((archived.dir / "out" / name).c_str(), &to), 0);
            EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec) << name;
        }
    }
}

TEST(ExtractToFolder, ReplacesExistingFilesAndKeepsOthers) {
    const Archived archived;
    // A file written over without being truncated would keep the tail of a longer old text, and
    // the comparison below would show it.
    fixtures::writeFile(archived.dir / "out/readme.txt", "old content that is longer than nothing");
    fixtures::writeFile(archived.dir / "out/mine.txt", "mine");
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    extractor.extract(archived.path(), archived.out());
    EXPECT_EQ(fixtures::readFile(archived.dir / "out/readme.txt"), fixtures::readFile(archived.source / "readme.txt"));
    EXPECT_EQ(fixtures::readFile(archived.dir / "out/mine.txt"), "mine");
}

// bzip2 and xz record no name: the item is named after the archive without its extension, as
// the engine's tool names it; gzip records the original name.
TEST(ExtractToFolder, NamesTheItemOfASingleStreamArchive) {
    for (const char* tool : {"bzip2", "xz", "gzip"}) {
        SCOPED_TRACE(tool);
        fixtures::TempDir dir;
        fixtures::writeFile(dir / "notes.txt", fixtures::textData(2000));
        bit7ztest::mustRun({tool, "-k", (dir / "notes.txt").string()});
        const std::string suffix = std::string(tool) == "bzip2" ? ".bz2" : std::string(tool) == "xz" ? ".xz" : ".gz";
        // The rename makes the archive's name differ from the one gzip recorded, so the result
        // tells where the name came from: packed.txt.bz2 must yield packed.txt, while
        // packed.txt.gz must yield notes.txt.
        fs::rename(dir / ("notes.txt" + suffix), dir / ("packed.txt" + suffix));
        const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Auto);
        extractor.extract(dir.wide("packed.txt" + suffix), dir.wide("out"));
        const std::string expected = std::string(tool) == "gzip" ? "notes.txt" : "packed.txt";
        EXPECT_EQ(fixtures::snapshot(dir / "out"),
                  (std::vector<std::pair<std::string, std::string>>{{expected, fixtures::textData(2000)}}));
    }
}

// A nameless stream is named as the engine's tool names it: its handler's declared content for
// the archive's extension (gzip's "tgz (.tar)"), only when the handler declares that extension.
TEST(ExtractToFolder, NamesANamelessStreamAsTheEnginesToolDoes) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "data", fixtures::textData(2000));
    const struct {
        std::string name;
        std::string compress;  // a shell command that reads data and writes the stream
    } cases[] = {
        {"x.tgz", "gzip -n"},
        {"x.txt.gz", "gzip -n"},
        {"x.tpz", "gzip -n"},
        {"x.apk", "gzip -n"},
        {"x.tbz2", "bzip2"},
        {"x.TBZ", "bzip2"},
        {"x.tgz.bz2", "bzip2"},
        {"bz.tgz", "bzip2"},
        {"notes", "bzip2"},
        {".bz2", "bzip2"},
        {"x.txz", "xz"},
        {"x.tzst", "zstd -q"},
        {"x.tar.zst", "zstd -q"},
        {"x.TZST", "zstd -q"},
        {"x.tlz", "xz --format=lzma"},
        {"x.lzma", "xz --format=lzma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path archive = dir / c.name;
        bit7ztest::mustRun({"sh", "-c", c.compress + " -c < data > '" + c.name + "'"}, dir.path());
        const fs::path ours = dir / ("ours" + c.name);
        const fs::path tools = dir / ("tool" + c.name);
        const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Auto);
        extractor.extract(fixtures::wide(archive.string()), fixtures::wide(ours.string()));
        bit7ztest::mustRun({"7z", "x", "-o" + tools.string(), archive.string()});
        EXPECT_EQ(fixtures::snapshot(ours), fixtures::snapshot(tools));
        EXPECT_EQ(fixtures::snapshot(ours).size(), 1u);
    }
}

TEST(ExtractToMemory, MapBufferAndStreamHoldEveryFilesBytes) {
    const Archived archived;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    bit7z::item_map map;
    extractor.extract(archived.path(), map);

    // Built from the source tree on disk and not from the engine's listing. Folders are left out
    // because the map holds files only, and separators are turned round: docs/deep/note.md becomes
    // docs\deep\note.md.
    std::map<std::wstring, bit7z::buffer_t> expected;
    for (const auto& [path, content] : fixtures::snapshot(archived.source)) {
        if (content != "<dir>") {
            std::wstring key = fixtures::wide(path);
            std::replace(key.begin(), key.end(), L'/', L'\\');
            expected[key] = fixtures::toBytes(content);
        }
    }
    EXPECT_EQ(map, expected);

    const bit7z::BitInputArchive input(extractor, archived.path());
    for (const auto& [path, bytes] : expected) {
        SCOPED_TRACE(fixtures::narrow(path));
        // Starts with three bytes so that an append would show. For the empty file the buffer has
        // to end up empty.
        bit7z::buffer_t buffer{1, 2, 3};
        input.extractTo(buffer, indexOf(input, path));
        EXPECT_EQ(buffer, bytes);
        // Without ios::ate the first write would land on top of "prefix:". Unlike the buffer, a
        // stream keeps what it already holds and the item follows it.
        std::ostringstream stream("prefix:", std::ios::ate);
        input.extractTo(stream, indexOf(input, path));
        EXPECT_EQ(stream.str(), "prefix:" + std::string(bytes.begin(), bytes.end()));
    }
}

TEST(ExtractToMemory, OpensAnArchiveHeldInMemory) {
    const Archived archived({"-tzip"});
    const bit7z::buffer_t bytes = fixtures::readBytes(archived.archive);
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Auto);
    // Only bytes are handed over, with no file name, so the format has to be found from the
    // content.
    const bit7z::BitInputArchive input(extractor, bytes);
    EXPECT_EQ(input.detectedFormat(), bit7z::BitFormat::Zip);
    bit7z::item_map fromMemory;
    input.extractTo(fromMemory);
    bit7z::item_map fromFile;
    extractor.extract(archived.path(), fromFile);
    EXPECT_EQ(fromMemory, fromFile);
    // The comparison above would also hold for two empty maps, so the count is fixed too: the tree
    // has six files, and folders get no entry.
    EXPECT_EQ(fromMemory.size(), 6u);
}

TEST(ExtractItems, WritesOnlyTheListedItemsWhateverTheirOrder) {
    const Archived archived;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    const bit7z::BitInputArchive input(extractor, archived.path());
    const std::uint32_t note = indexOf(input, L"docs\\deep\\note.md");
    const std::uint32_t data = indexOf(input, L"data.bin");
    // Whichever of the two indexes is lower, this list is not in ascending order, and it names one
    // item twice.
    extractor.extractItems(archived.path(), {note, data, note}, archived.out());
    // docs and docs/deep appear although they were not listed, because note.md needs them.
    // docs/guide.txt must stay absent.
    EXPECT_EQ(fixtures::snapshot(archived.dir / "out"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"data.bin", fixtures::readFile(archived.source / "data.bin")},
                  {"docs", "<dir>"},
                  {"docs/deep", "<dir>"},
                  {"docs/deep/note.md", fixtures::readFile(archived.source / "docs/deep/note.md")}}));
}

TEST(ExtractErrors, BadRequestsFailWithTheirTextsAndTouchNothing) {
    const Archived archived;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    const bit7z::BitInputArchive input(extractor, archived.path());
    const std::uint32_t count = input.itemsCount();
    const std::uint32_t folder = indexOf(input, L"docs");
    const std::string past = std::to_string(count);
    bit7z::buffer_t buffer{9};
    std::ostringstream stream;
    const std::wstring out = archived.out();

    const struct {
        const char* name;
        std::function<void()> work;
        std::string text;
    } cases[] = {
        {"buffer past the end", [&] { input.extractTo(buffer, count); }, "Cannot extract item at the index " + past},
        {"buffer of a folder", [&] { input.extractTo(buffer, folder); },
         "Cannot extract item at the index " + std::to_string(folder) + " to the buffer"},
        {"stream of a folder", [&] { extractor.extract(archived.path(), stream, folder); },
         "Cannot extract item at the index " + std::to_string(folder) + " to the buffer"},
        {"empty index list", [&] { extractor.extractItems(archived.path(), {}, out); }, "Cannot extract items"},
        {"index past the end",
         [&] {
             extractor.extractItems(archived.path(), {0, count + 6, count}, out);
         },
         "Cannot extract item at the index " + std::to_string(count + 6)},
        {"empty pattern", [&] { extractor.extractMatching(archived.path(), L"", out); }, "Cannot extract items"},
        {"empty pattern to buffer",
         [&] { extractor.extractMatching(archived.path(), L"", buffer, bit7z::FilterPolicy::Exclude); },
         "Cannot extract items"},
        {"no match", [&] { extractor.extractMatching(archived.path(), L"*.none", out); }, "Cannot extract items"},
        {"no match to buffer", [&] { extractor.extractMatching(archived.path(), L"*.none", buffer); },
         "Failed to extract items"},
        {"first match a folder", [&] { extractor.extractMatching(archived.path(), L"do?s", buffer); },
         "Cannot extract item at the index " + std::to_string(folder) + " to the buffer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bit7ztest::errorOf(c.work), c.text) << c.name;
    }
    EXPECT_EQ(buffer, bit7z::buffer_t{9});
    EXPECT_TRUE(stream.str().empty());
    EXPECT_FALSE(fs::exists(archived.dir / "out"));
}

TEST(ExtractMatching, SelectsByTheWholeBackslashPath) {
    const Archived archived;
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    // The star also matches across separators, so this takes docs\guide.txt as well as readme.txt.
    // For the same reason docs\* below reaches down to docs\deep\note.md.
    extractor.extractMatching(archived.path(), L"*.txt", archived.out("in"));
    extractor.extractMatching(archived.path(), L"*.txt", archived.out("ex"), bit7z::FilterPolicy::Exclude);
    extractor.extractMatching(archived.path(), L"docs\\*", archived.out("docs"));

    // Lists files only, in the snapshot's order, which the expected lists follow.
    const auto files = [&](const std::string& name) {
        std::vector<std::string> paths;
        for (const auto& [path, content] : fixtures::snapshot(archived.dir / name)) {
            if (content != "<dir>") {
                paths.push_back(path);
            }
        }
        return paths;
    };
    EXPECT_EQ(files("in"), (std::vector<std::string>{"docs/guide.txt", "empty.txt", "readme.txt",
                                                     "unicode/\xc3\xa9t\xc3\xa9 \xe6\x96\x87\xe4\xbb\xb6.txt"}));
    // Exclude is the exact complement: the four files above and these two make up the six in the
    // tree.
    EXPECT_EQ(files("ex"), (std::vector<std::string>{"data.bin", "docs/deep/note.md"}));
    EXPECT_EQ(files("docs"), (std::vector<std::string>{"docs/deep/note.md", "docs/guide.txt"}));

    bit7z::buffer_t buffer;
    // The pattern wants a dot and then exactly two characters at the end, so note.md fits while
    // guide.txt and data.bin do not.
    extractor.extractMatching(archived.path(), L"*.??", buffer);  // note.md comes before other matches
    EXPECT_EQ(buffer, fixtures::readBytes(archived.source / "docs/deep/note.md"));
}

TEST(TestArchive, PassesIntactDataAndFailsOnDamage) {
    const Archived archived({"-mx=1"});
    const bit7z::BitExtractor extractor(bit7ztest::engine(), SevenZip);
    extractor.test(archived.path());

    std::string bytes = fixtures::readFile(archived.archive);
    for (std::size_t at = 100; at < 4000; at += 97) {
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    }
    fixtures::writeFile(archived.archive, bytes);
    try {
        extractor.test(archived.path());
        ADD_FAILURE() << "damage passed the test";
    } catch (const bit7z::BitException& error) {
        EXPECT_STREQ(error.what(), "Failed to test the archive: CRC error in data.bin");
        EXPECT_STREQ(error.code().category().name(), "operation");
    }
}

}  // namespace
