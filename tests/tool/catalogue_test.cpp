// list, find, info and detect on real archives.
#include "tool_support.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <set>

namespace tooltest {
namespace {

using Catalogue = ToolTest;

TEST_F(Catalogue, JsonListingParsesBackWithFolderSumsAndLinks) {
    compressSample("s.7z");
    const ToolRun run = runTool({"list", "--json", path("s.7z")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["format"], "7Zip (0x07)");
    EXPECT_EQ(document["summary"]["files"], 3);
    EXPECT_EQ(document["summary"]["size"], 6500);
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& entry : document["entries"]) {
        byPath[entry["path"]] = entry;
    }
    ASSERT_TRUE(byPath.count("sample/docs/")) << run.out;
    const auto& docs = byPath["sample/docs/"];
    EXPECT_TRUE(docs["isDir"].get<bool>());
    EXPECT_EQ(docs["size"], 3500);  // b.txt and img/c.bin below it
    const auto& c = byPath["sample/docs/img/c.bin"];
    EXPECT_EQ(c["name"], "c.bin");
    EXPECT_EQ(c["folder"], "sample/docs/img/");
    EXPECT_EQ(c["size"], 2000);
    EXPECT_NE(c["crc"], 0);
    EXPECT_FALSE(c["encrypted"].get<bool>());
    EXPECT_EQ(c["parent"], byPath["sample/docs/img/"]["index"]);
    EXPECT_TRUE(byPath["sample/"]["parent"].is_null());
}

// The document's schema: a version, null for what the archive does not store (a creation time
// that 7z keeps only when asked, the times of folders a tar only implies, a tar's CRCs), and a
// summary that counts exactly the entries listed.
TEST_F(Catalogue, JsonSchemaHasNullsForWhatIsNotStoredAndCountsThatAgree) {
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const auto& file : {"sample/a.txt", "sample/docs/b.txt", "sample/docs/img/c.bin"}) {
        fs::last_write_time(dir / file, past);
    }
    fixtures::writeFile(dir / "sample/empty.txt", "");
    fs::last_write_time(dir / "sample/empty.txt", past);
    compressSample("s.7z");
    // Files only: tar lists no folder, so the catalogue implies sample/, docs/ and img/.
    ASSERT_EQ(
        fixtures::run({"tar", "cf", path("files.tar"), "sample/a.txt", "sample/docs/img/c.bin", "sample/empty.txt"},
                      dir.path())
            .status,
        0);
    for (const std::string archive : {"s.7z", "files.tar"}) {
        SCOPED_TRACE(archive);
        const bool tar = archive == "files.tar";
        for (const std::string command : {"list", "info"}) {
            const ToolRun run = runTool({command, "--json", path(archive)});
            ASSERT_EQ(run.status, 0) << run.err;
            const auto document = nlohmann::json::parse(run.out);
            EXPECT_EQ(document["schema"], 1);
            EXPECT_EQ(document["archive"], path(archive));
            if (command == "info") {
                EXPECT_EQ(document["largestFile"]["path"], "sample/a.txt") << run.out;
                EXPECT_EQ(document["largestFile"]["size"], 3000);
                EXPECT_EQ(document["summary"]["files"], tar ? 3 : 4);
                continue;
            }
            std::map<std::string, std::uint64_t> counted;
            for (const auto& entry : document["entries"]) {
                const std::string name = entry["path"];
                const bool isDir = entry["isDir"];
                const bool implicit = entry["implicit"];
                EXPECT_EQ(implicit, tar && isDir) << name;
                ++counted[isDir ? "folders" : "files"];
                counted[implicit ? "implicitFolders" : "items"] += 1;
                if (!isDir) {
                    counted["size"] += entry["size"].get<std::uint64_t>();
                }
                EXPECT_TRUE(entry["created"].is_null()) << name;
                if (implicit) {
                    EXPECT_TRUE(entry["modified"].is_null()) << name;
                } else if (!isDir) {
                    const auto stored = std::chrono::duration_cast<std::chrono::seconds>(
                        fs::file_time_type::clock::to_sys(past).time_since_epoch());
                    EXPECT_EQ(entry["modified"], stored.count()) << name;
                }
                if (isDir || (tar && entry["size"] != 0)) {
                    EXPECT_TRUE(entry["crc"].is_null()) << name;
                } else {
                    EXPECT_TRUE(entry["crc"].is_number()) << name;
                }
            }
            EXPECT_EQ(counted["files"], tar ? 3u : 4u);
            EXPECT_EQ(counted["folders"], 3u);
            EXPECT_EQ(counted["implicitFolders"], tar ? 3u : 0u);
            for (const auto& [key, value] : counted) {
                EXPECT_EQ(document["summary"][key], value) << key << "\n" << run.out;
            }
        }
    }
}

TEST_F(Catalogue, TreeAndFlatListings) {
    compressSample("s.zip");
    const ToolRun tree = runTool({"list", path("s.zip")});
    ASSERT_EQ(tree.status, 0) << tree.err;
    // Each fragment runs to the newline, and its branch signs pin the order without comparing
    // positions: img/ has ├── because b.txt still follows it, while a.txt closes its folder with
    // └──. Folders thus stand before files.
    for (const std::string line : {" sample/\n", " ├── docs/\n", " │   ├── img/\n", " │   │   └── c.bin\n",
                                   " │   └── b.txt\n", " └── a.txt\n", "3 files"}) {
        EXPECT_NE(tree.out.find(line), std::string::npos) << line << "\n" << tree.out;
    }
    // Sizes with folder sums, then the packed size: sample/ holds all 6500 bytes.
    EXPECT_NE(tree.out.find("        6500 "), std::string::npos) << tree.out;
    const ToolRun flat = runTool({"list", "--flat", path("s.zip")});
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_NE(flat.out.find(" sample/docs/img/c.bin\n"), std::string::npos) << flat.out;
    EXPECT_NE(flat.out.find(" sample/docs/\n"), std::string::npos) << flat.out;
}

TEST_F(Catalogue, EncryptedEntriesAreMarked) {
    fixtures::sevenZip({"a", "-pright", path("e.7z"), path("sample/a.txt")});
    writePasswordFile("pw", "right");
    const ToolRun run = runTool({"list", "--flat", path("e.7z")});
    ASSERT_EQ(run.status, 0) << run.err;  // only the entries are encrypted: no password needed
    EXPECT_NE(run.out.find(" * a.txt\n"), std::string::npos) << run.out;
}

// Whole texts and patterns with * and ? (which span folders, as --only's do), case ignored;
// nothing found exits with 1, as grep does.
TEST_F(Catalogue, FindByEveryMode) {
    compressSample("s.7z");
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{"B.TXT"}, "sample/docs/b.txt\n"},
        {{".txt", "--by", "ext"}, "sample/a.txt\nsample/docs/b.txt\n"},
        {{"sample/docs", "--by", "folder"}, "sample/docs/b.txt\nsample/docs/img/\n"},
        {{"/", "--by=folder"}, "sample/\n"},
        {{"sample/docs/img", "--by", "path", "--folders-only"}, "sample/docs/img/\n"},
        {{"sample/docs/img", "--by", "path"}, ""},
        {{"nothing"}, ""},
        {{"?.TXT"}, "sample/a.txt\nsample/docs/b.txt\n"},
        {{"*.bin"}, "sample/docs/img/c.bin\n"},
        {{"*"}, "sample/\nsample/a.txt\nsample/docs/\nsample/docs/b.txt\nsample/docs/img/\nsample/docs/img/c.bin\n"},
        {{"*", "--folders-only"}, "sample/\nsample/docs/\nsample/docs/img/\n"},
        {{"b?n", "--by", "ext"}, "sample/docs/img/c.bin\n"},
        {{".t*", "--by", "ext"}, "sample/a.txt\nsample/docs/b.txt\n"},
        {{"sample/*", "--by", "folder"}, "sample/docs/b.txt\nsample/docs/img/\nsample/docs/img/c.bin\n"},
        {{"sample/*.txt", "--by", "path"}, "sample/a.txt\nsample/docs/b.txt\n"},
        {{"SAMPLE/D*", "--by", "path", "--folders-only"}, "sample/docs/\nsample/docs/img/\n"},
        {{"*.zip"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 2 ? " " + c.args[2] : ""));
        std::vector<std::string> args{"find", path("s.7z")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, c.expected.empty() ? 1 : 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        // Matches come in catalogue order; compare as sets of lines.
        std::multiset<std::string> got, expected;
        auto split = [](const std::string& text, std::multiset<std::string>& lines) {
            std::size_t start = 0;
            for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
                lines.insert(text.substr(start, end - start));
            }
        };
        split(run.out, got);
        split(c.expected, expected);
        EXPECT_EQ(got, expected) << run.out;
    }
}

TEST_F(Catalogue, InfoCountsSizesAndTheLargestFile) {
    compressSample("s.tar");
    const ToolRun run = runTool({"info", path("s.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string line : {"Format:        Tar (0xEE)", "Files:         3", "Total size:    6500",
                                   "Largest file:  sample/a.txt (3000)"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("Folders:      "), std::string::npos);
}

// Names that would read as other names on a terminal: a right-to-left override makes
// "bidi<RLO>txt.exe" show as "bidiexe.txt"; isolates, marks and zero-width characters hide.
// Every listing shows them as "?"; JSON keeps them exact, escaped.
TEST_F(Catalogue, BidirectionalAndZeroWidthCharactersInNamesAreShownAsQuestionMarks) {
    struct Name {
        std::string before, hidden, after, escaped;
        std::string raw() const { return before + hidden + after; }
        std::string shown() const { return before + "?" + after; }
    };
    const std::vector<Name> names{
        {"bidi", "\u202e", "txt.exe", "\\u202e"},    {"embed", "\u202a", ".txt", "\\u202a"},
        {"isolate", "\u2067", "d.txt", "\\u2067"},   {"pop", "\u2069", ".txt", "\\u2069"},
        {"zero", "\u200b", "width.txt", "\\u200b"},  {"mark", "\u200f", ".txt", "\\u200f"},
        {"bom", "\ufeff", ".txt", "\\ufeff"},        {"c1", "\u009b", ".txt", "\\u009b"},
        {"arabic", "\u061c", "mark.txt", "\\u061c"},
    };
    // The overridden name is the largest file, so info names it too.
    std::vector<std::string> tarArgs{"tar", "cf", path("names.tar")};
    for (std::size_t i = 0; i < names.size(); ++i) {
        fixtures::writeFile(dir / "in" / names[i].raw(), std::string(i == 0 ? 100 : i, 'x'));
        tarArgs.push_back(names[i].raw());
    }
    ASSERT_EQ(fixtures::run(tarArgs, dir / "in").status, 0);
    const auto expectShownSafely = [&](const ToolRun& run, bool everyName) {
        ASSERT_EQ(run.status, 0) << run.err;
        for (const auto& name : names) {
            EXPECT_EQ(run.out.find(name.hidden), std::string::npos) << name.before;
            if (everyName) {
                EXPECT_NE(run.out.find(name.shown() + "\n"), std::string::npos) << run.out;
            }
        }
    };
    expectShownSafely(runTool({"list", path("names.tar")}), true);
    expectShownSafely(runTool({"list", "--flat", path("names.tar")}), true);
    const ToolRun found = runTool({"find", path("names.tar"), ".exe", "--by", "ext"});
    expectShownSafely(found, false);
    EXPECT_EQ(found.out, "bidi?txt.exe\n");
    const ToolRun info = runTool({"info", path("names.tar")});
    expectShownSafely(info, false);
    EXPECT_NE(info.out.find("Largest file:  bidi?txt.exe (100)\n"), std::string::npos) << info.out;

    const ToolRun json = runTool({"list", "--json", path("names.tar")});
    expectShownSafely(json, false);
    const auto document = nlohmann::json::parse(json.out);
    std::set<std::string> parsed;
    for (const auto& entry : document["entries"]) {
        parsed.insert(entry["name"].get<std::string>());
    }
    for (const auto& name : names) {
        EXPECT_NE(json.out.find("\"" + name.before + name.escaped + name.after + "\""), std::string::npos) << json.out;
        EXPECT_TRUE(parsed.count(name.raw())) << name.before;
    }
}

TEST_F(Catalogue, DetectShowsEveryModeAndFailsForMissingFiles) {
    compressSample("s.zip");
    fs::copy_file(dir / "s.zip", dir / "disguised.7z");
    const ToolRun run = runTool({"detect", path("disguised.7z"), path("missing.zip")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("signature-first: Zip (0x01)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("signature-only:  Zip (0x01)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("extension-only:  7Zip (0x07)"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(path("missing.zip") + ": no such file"), std::string::npos) << run.err;
    fixtures::writeFile(dir / "plain.txt", "hello");
    const ToolRun unknown = runTool({"detect", path("plain.txt")});
    EXPECT_EQ(unknown.status, 0);
    EXPECT_NE(unknown.out.find("signature-only:  none"), std::string::npos) << unknown.out;
}

}  // namespace
}  // namespace tooltest
