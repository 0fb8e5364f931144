// Failure reports that say what to do: the library's text, then the tool's gloss in plain
// words (wrong password, the system's reason, the English of the library's Chinese texts), and
// the first damaged entry by name.
#include "tool_support.h"

namespace tooltest {
namespace {

using FailureText = ToolTest;

// A zip whose entry sample/docs/b.txt has damaged data; the others are sound.
void damageZip(const fs::path& archive, const std::string& marker) {
    std::string bytes = fixtures::readFile(archive);
    const auto at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes[at + marker.size() + 40] = static_cast<char>(bytes[at + marker.size() + 40] ^ 0x55);
    fixtures::writeFile(archive, bytes);
}

TEST_F(FailureText, TheReportSaysWhatWentWrongInPlainWords) {
    writePasswordFile("right", "correct horse");
    writePasswordFile("wrong", "battery staple");
    compressSample("e.7z", {"--password-file", path("right")});
    compressSample("h.7z", {"--password-file", path("right"), "--encrypt-headers"});
    fixtures::writeFile(dir / "notes.txt", "not an archive");
    fixtures::writeFile(dir / "file", "a file where a folder should be");
    compressSample("s.zip", {"--level", "0"});
    damageZip(dir / "s.zip", "sample/docs/b.txt");
    // A BZip2 archive whose name leaves no name for what it holds: the engine writes nothing.
    ASSERT_EQ(runTool({"compress", "--format", "bz2", path("..bz2"), path("sample/a.txt")}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string report;
    };
    const std::vector<Case> cases{
        {{"extract", "--password-file", path("wrong"), path("e.7z"), path("o1")},
         "arcbridge: " + path("e.7z") + ": wrong password\n"},
        {{"extract", "--password-file", path("wrong"), "--only", "*.txt", path("e.7z"), path("o2")},
         "arcbridge: " + path("e.7z") + ": wrong password\n"},
        {{"list", "--password-file", path("wrong"), path("h.7z")}, "arcbridge: " + path("h.7z") + ": wrong password\n"},
        {{"extract", path("notes.txt"), path("o3")},
         "arcbridge: " + path("notes.txt") + ": not an archive of any format the engine reads\n"},
        {{"extract", "--password-file", path("right"), path("e.7z"), path("file/out")},
         "arcbridge: " + path("e.7z") + ": Failed to create the output folder: Not a directory\n"},
        {{"extract", path("..bz2"), path("o5")}, "arcbridge: " + path("..bz2") + ": the extraction failed\n"},
        {{"extract", path("s.zip"), path("o4")},
         "arcbridge: " + path("s.zip") + ": the archive is damaged: sample/docs/b.txt\n"},
        {{"extract", "--only", "a.c", path("s.zip"), path("o6")},
         "arcbridge: " + path("s.zip") + ": no entry matches 'a.c'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() - 2]);
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.report);
    }
    EXPECT_TRUE(fixtures::snapshot(dir / "o4").empty()) << "a damaged archive writes nothing";
}

}  // namespace
}  // namespace tooltest
