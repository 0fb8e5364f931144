// The command line itself: help for every subcommand, and bad usage ending with status 2
// before anything is touched.
#include "tool_support.h"

#include <regex>
#include <sstream>

namespace tooltest {
namespace {

using Usage = ToolTest;

// Asking for help is a success: status 0 and the text on standard output, where a pager can take
// it, not on standard error.
TEST_F(Usage, EverySubcommandHasHelp) {
    for (const std::string command : {"compress", "extract", "list", "find", "detect", "info"}) {
        SCOPED_TRACE(command);
        const ToolRun run = runTool({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(command), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--help"), std::string::npos) << run.out;
    }
    const ToolRun top = runTool({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("compress"), std::string::npos);
}

TEST_F(Usage, BadUsageExitsWithTwoAndWritesNothing) {
    const std::string archive = path("s.7z");
    const std::vector<std::vector<std::string>> cases{
        {},
        {"unpack", archive},
        {"compress", archive},
        {"compress", path("s.unknown"), path("sample")},
        {"compress", "--format", "rar", archive, path("sample")},
        {"compress", "--level", "12", archive, path("sample")},
        {"compress", "--volume-size", "10q", archive, path("sample")},
        {"compress", "--update", "always", archive, path("sample")},
        {"compress", "--password", path("s.tar"), path("sample")},
        {"compress", "--encrypt-headers", archive, path("sample")},
        {"compress", "--solid", "--no-solid", archive, path("sample")},
        {"compress", "--password-file", path("pw"), "--encrypt-headers", path("s.zip"), path("sample")},
        {"extract", "--interactive", archive, path("out")},
        {"extract", "--interactive", "-v", archive, path("out"), path("alt")},
        {"extract", "--to-stdout", "--auto-folder", archive},
        {"extract", "--index", "x", archive},
        {"list", "--flat", "--json", archive},
        {"find", archive, "a.txt", "--by", "size"},
        {"detect"},
    };
    writePasswordFile("pw", "secret");
    for (const auto& args : cases) {
        std::string line;
        for (const auto& arg : args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err.rfind("arcbridge: ", 0), 0u) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "s.7z"));
    EXPECT_FALSE(fs::exists(dir / "s.tar"));
    EXPECT_FALSE(fs::exists(dir / "s.zip"));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(Usage, AnUnknownCommandIsNamed) {
    const ToolRun run = runTool({"bogus", path("s.7z")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("arcbridge: unknown command 'bogus'\n", 0), 0u) << run.err;
}

// The parser's own phrasing of two usage errors is said in the tool's words.
TEST_F(Usage, RepeatedOptionsAndExtraArgumentsAreSaidPlainly) {
    const ToolRun repeated = runTool({"compress", "--level", "1", "--level", "2", path("s.7z"), path("sample")});
    EXPECT_EQ(repeated.status, 2);
    EXPECT_EQ(repeated.err.rfind("arcbridge: --level takes one value: give it once\n", 0), 0u) << repeated.err;
    const ToolRun extra = runTool({"info", path("a.7z"), path("b.7z")});
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.err.rfind("arcbridge: too many arguments: " + path("b.7z") + "\n", 0), 0u) << extra.err;
    for (const ToolRun* run : {&repeated, &extra}) {
        EXPECT_EQ(run->err.find("required but received"), std::string::npos) << run->err;
        EXPECT_EQ(run->err.find("was not expected"), std::string::npos) << run->err;
    }
}

// The tool's, the library's and the engine's versions, the engine's as it reports itself:
// the engine's own tool names the same version in its banner.
TEST_F(Usage, VersionNamesTheToolTheLibraryAndTheEngine) {
    const auto engine = fixtures::sevenZip({"i"});
    std::smatch banner;
    ASSERT_TRUE(std::regex_search(engine.output, banner, std::regex(R"(7-Zip (\[\d+\] )?(\d+\.\d+))")))
        << engine.output;
    const std::string engineVersion = "7-Zip " + banner[2].str();
    for (const std::string flag : {"--version", "-V"}) {
        SCOPED_TRACE(flag);
        const ToolRun run = runTool({flag});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        std::istringstream lines(run.out);
        std::string tool, library, engineLine;
        std::getline(lines, tool);
        std::getline(lines, library);
        std::getline(lines, engineLine);
        EXPECT_EQ(tool, "arcbridge " ARCBRIDGE_PROJECT_VERSION) << run.out;
        EXPECT_EQ(library, "library ArcBridge " ARCBRIDGE_PROJECT_VERSION) << run.out;
        EXPECT_EQ(engineLine.rfind("engine " + engineVersion + " (/", 0), 0u) << run.out << engine.output;
        EXPECT_NE(engineLine.find("7z.so)"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace tooltest
