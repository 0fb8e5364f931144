// What list, info and find show of names and counts: every letter's case, the characters a
// terminal must not meet, names that are not UTF-8, and counts that agree between text and JSON.
#include "tool_support.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace tooltest {
namespace {

using ListingDetails = ToolTest;

// A tar of the given names (files of one byte), made by Python's tarfile so that any byte may
// stand in a name.
void makeTar(const fs::path& archive, const std::vector<std::string>& hexNames) {
    std::string names;
    for (const auto& name : hexNames) {
        names += "'" + name + "',";
    }
    const auto made = fixtures::python("import sys, tarfile, io\n"
                                       "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT) as t:\n"
                                       "    for h in [" +
                                           names +
                                           "]:\n"
                                           "        info = tarfile.TarInfo(bytes.fromhex(h).decode('utf-8', "
                                           "'surrogateescape'))\n"
                                           "        info.size = 1; info.mtime = 1000000000\n"
                                           "        t.addfile(info, io.BytesIO(b'x'))\n",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
}

std::string hex(const std::string& bytes) {
    std::ostringstream out;
    for (const unsigned char c : bytes) {
        out << std::hex << (c >> 4) << (c & 0x0F);
    }
    return out.str();
}

TEST_F(ListingDetails, FindFoldsTheCaseOfEveryLetter) {
    fixtures::writeFile(dir / "p/naïve.txt", "x");
    fixtures::writeFile(dir / "p/ΣΟΦΊΑ/İ.md", "y");
    ASSERT_EQ(runTool({"compress", path("p.7z"), "p"}, {}, dir.path()).status, 0);
    const struct {
        std::vector<std::string> args;
        std::string found;
    } cases[] = {
        {{"NAÏVE.TXT"}, "p/naïve.txt\n"},
        {{"NAÏVE.*"}, "p/naïve.txt\n"},
        {{"σοφία", "--folders-only"}, "p/ΣΟΦΊΑ/\n"},
        {{"--by", "path", "P/σοφία/*.MD"}, "p/ΣΟΦΊΑ/İ.md\n"},
        {{"--by", "ext", "TXT"}, "p/naïve.txt\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"find", path("p.7z")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 0) << c.args[0] << run.err;
        EXPECT_EQ(run.out, c.found) << c.args[0];
    }
}

// Invisible and line-breaking characters that the old hand-made list let through, by their
// Unicode properties; visible letters of every script stay.
TEST_F(ListingDetails, NamesPrintedHideWhatUnicodeCallsIgnorableOrFormatOrSeparator) {
    // U+2060 word joiner, U+00AD soft hyphen, U+2028 line separator, U+3164 hangul filler,
    // U+202E right-to-left override, U+0007 bell; then a name that must show as it is.
    makeTar(dir / "n.tar", {hex("a\u2060b"), hex("c\u00ADd"), hex("e\u2028f"), hex("g\u3164h"), hex("i\u202Ej"),
                            hex("k\x07l"), hex("Größe-名前")});
    const ToolRun run = runTool({"list", "--flat", path("n.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* shown : {"a?b", "c?d", "e?f", "g?h", "i?j", "k?l", "Größe-名前"}) {
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown << "\n" << run.out;
    }
    for (const char* hidden : {"\u2060", "\u00AD", "\u2028", "\u3164", "\u202E", "\x07"}) {
        EXPECT_EQ(run.out.find(hidden), std::string::npos) << run.out;
    }
    // The JSON keeps them exactly, as escapes.
    const ToolRun json = runTool({"list", "--json", path("n.tar")});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("g\\u3164h"), std::string::npos) << json.out;
    EXPECT_EQ(nlohmann::json::parse(json.out)["entries"][3]["path"], "g\u3164h");
}

// A tar's name that is not UTF-8 comes out exactly as "pathBytes"; a UTF-8 name has none.
TEST_F(ListingDetails, JsonGivesTheBytesOfANameThatIsNotUtf8) {
    makeTar(dir / "b.tar", {hex("caf\xe9.txt"), hex("café.txt")});
    const ToolRun run = runTool({"list", "--json", path("b.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto entries = nlohmann::json::parse(run.out)["entries"];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["pathBytes"], "636166e92e747874");
    EXPECT_FALSE(entries[1].contains("pathBytes"));
    EXPECT_EQ(entries[1]["path"], "café.txt");
}

TEST_F(ListingDetails, JsonNamesTheFormatForScriptsAndCountsLinks) {
    fs::create_symlink("a.txt", dir / "sample/link");
    fs::create_hard_link(dir / "sample/a.txt", dir / "sample/hard");
    ASSERT_EQ(fixtures::run({"tar", "cf", path("s.tar"), "sample"}, dir.path()).status, 0);
    compressSample("s.zip");
    for (const auto& [archive, id] : {std::pair{"s.tar", "tar"}, std::pair{"s.zip", "zip"}}) {
        const ToolRun run = runTool({"info", "--json", path(archive)});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto document = nlohmann::json::parse(run.out);
        EXPECT_EQ(document["formatId"], id);
        if (std::string(archive) == "s.tar") {
            EXPECT_EQ(document["summary"]["symbolicLinks"], 1);
            EXPECT_EQ(document["summary"]["hardLinks"], 1);
        }
    }
}

// A tar of files only implies its folders: the text listing, info and the JSON count them alike,
// and one of a kind is said in the singular.
TEST_F(ListingDetails, FolderCountsAgreeBetweenTextAndJson) {
    ASSERT_EQ(fixtures::run({"tar", "cf", path("f.tar"), "sample/docs/b.txt"}, dir.path()).status, 0);
    const ToolRun json = runTool({"info", "--json", path("f.tar")});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["summary"]["folders"], 2);
    const ToolRun list = runTool({"list", path("f.tar")});
    EXPECT_NE(list.out.find("1 file, 2 folders, 1500 bytes"), std::string::npos) << list.out;
    const ToolRun info = runTool({"info", path("f.tar")});
    EXPECT_NE(info.out.find("Folders:       2 (2 implied by the paths)\n"), std::string::npos) << info.out;
    // The labels line up, the longest one included.
    EXPECT_NE(info.out.find("Name encoding: UTF-8\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Items:         1\n"), std::string::npos) << info.out;
}

// A creation time before 1970, which the library gives as -1, is null; a modification time
// before 1970 is the real negative time.
TEST_F(ListingDetails, JsonTimesBefore1970) {
    const auto made = fixtures::python("import sys, tarfile, io\n"
                                       "with tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT) as t:\n"
                                       "    i = tarfile.TarInfo('old.txt'); i.size = 1; i.mtime = -100000000\n"
                                       "    i.pax_headers = {'ctime': '-100000000'}\n"
                                       "    t.addfile(i, io.BytesIO(b'x'))\n",
                                       {path("old.tar")});
    ASSERT_EQ(made.status, 0) << made.output;
    const ToolRun run = runTool({"list", "--json", path("old.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto entry = nlohmann::json::parse(run.out)["entries"][0];
    EXPECT_EQ(entry["modified"], -100000000);
    EXPECT_TRUE(entry["created"].is_null()) << entry;
}

// One object a line: the archive's first, then one per entry, each valid JSON on its own.
TEST_F(ListingDetails, JsonLinesGivesOneObjectALine) {
    compressSample("s.7z");
    const ToolRun run = runTool({"list", "--json-lines", path("s.7z")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);) {
        objects.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(objects.size(), 7u);  // the header, 3 files, 3 folders
    EXPECT_EQ(objects[0]["schema"], 1);
    EXPECT_EQ(objects[0]["summary"]["items"], 6);
    EXPECT_EQ(objects[1]["index"], 0);
    EXPECT_EQ(objects[6]["index"], 5);
    EXPECT_NE(runTool({"list", "--json", "--json-lines", path("s.7z")}).status, 0);
}

}  // namespace
}  // namespace tooltest
