// "-" for standard input and output, as a user's pipeline meets them, and failed writes.
#include "tool_support.h"

namespace tooltest {
namespace {

using Streams = ToolTest;

// Runs the tool through sh with redirections; the arguments are quoted.
fixtures::CommandResult runShell(const std::vector<std::string>& args, const std::string& redirections,
                                 const std::string& environment = {}) {
    std::string line;
    for (const auto& arg : args) {
        line += " '" + arg + "'";
    }
    return fixtures::run({"sh", "-c", environment + " exec \"$0\"" + line + " " + redirections, toolPath()});
}

// /dev/full refuses every write, small or large, so a failure of the last flush and one of an
// earlier write are both seen.
TEST_F(Streams, AFullStandardOutputFailsTheCommand) {
    compressSample("s.7z");
    const std::vector<std::vector<std::string>> commands{
        {"list", "--flat", path("s.7z")},
        {"list", "--json", path("s.7z")},
        {"info", path("s.7z")},
        {"find", path("s.7z"), "a.txt"},
        {"--version"},
        {"--help"},
        {"compress", "--format", "gz", "-", path("sample/a.txt")},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const auto run = runShell(args, ">/dev/full");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("arcbridge: cannot write to standard output"), std::string::npos) << run.output;
    }
}

// The single-stream formats and tar go into a pipe; the standard tools read them back.
TEST_F(Streams, CompressWritesTheOnePassFormatsToStandardOutput) {
    struct Case {
        std::string format;
        std::string input;
        std::vector<std::string> check;  // reads archive.out, writes what it holds to standard output
        std::string expected;
    };
    const std::string a = fixtures::readFile(dir / "sample/a.txt");
    const std::vector<Case> cases{
        {"gz", "sample/a.txt", {"gzip", "-dc", path("archive.out")}, a},
        {"bz2", "sample/a.txt", {"bzip2", "-dc", path("archive.out")}, a},
        {"xz", "sample/a.txt", {"xz", "-dc", path("archive.out")}, a},
        {"tar", "sample", {"tar", "tf", path("archive.out")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const ToolRun run = runTool({"compress", "-v", "--format", c.format, "-", path(c.input)});
        ASSERT_EQ(run.status, 0) << run.err;
        // Verbose names go to standard error when standard output carries the archive.
        EXPECT_NE(run.err.find("a.txt\n"), std::string::npos) << run.err;
        fixtures::writeFile(dir / "archive.out", run.out);
        const auto read = fixtures::run(c.check);
        ASSERT_EQ(read.status, 0) << read.output;
        if (c.format == "tar") {
            EXPECT_NE(read.output.find("sample/docs/img/c.bin"), std::string::npos) << read.output;
        } else {
            EXPECT_TRUE(read.output == c.expected) << read.output.size() << " bytes";
        }
    }
}

TEST_F(Streams, FormatsThatGoBackAreRefusedForStandardOutput) {
    const std::vector<std::vector<std::string>> refused{
        {"compress", "--format", "7z", "-", path("sample")},
        {"compress", "--format", "zip", "-", path("sample")},
        {"compress", "--format", "wim", "-", path("sample")},
        {"compress", "-", path("sample")},
        {"compress", "--format", "gz", "--volume-size", "1k", "-", path("sample/a.txt")},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("arcbridge: ", 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(dir / "-"));
}

// An archive read from standard input is copied into a private file: nothing is left
// in the temporary folder, and reports name the archive "-".
TEST_F(Streams, ExtractAndListReadTheArchiveFromStandardInput) {
    fs::create_directories(dir / "tmp");
    const std::string environment = "TMPDIR='" + path("tmp") + "'";
    for (const std::string archive : {"s.7z", "s.zip", "s.tar", "s.tar.gz"}) {
        SCOPED_TRACE(archive);
        if (archive == "s.tar.gz") {
            ASSERT_EQ(fixtures::run({"tar", "czf", path(archive), "sample"}, dir.path()).status, 0);
        } else {
            compressSample(archive);
        }
        const std::string out = "out-" + archive;
        const auto extracted = runShell({"extract", "-", path(out)}, "<'" + path(archive) + "'", environment);
        ASSERT_EQ(extracted.status, 0) << extracted.output;
        // The tar inside the gzip stream is the archive, whatever the name of the copy.
        expectSampleIn(out);
        const auto listed = runShell({"list", "--json", "-"}, "<'" + path(archive) + "'", environment);
        ASSERT_EQ(listed.status, 0) << listed.output;
        EXPECT_NE(listed.output.find("\"archive\": \"-\""), std::string::npos) << listed.output;
        EXPECT_NE(listed.output.find("\"path\": \"sample/docs/img/c.bin\""), std::string::npos) << listed.output;
    }
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    fixtures::writeFile(dir / "notes.txt", "not an archive");
    const auto refused = runShell({"list", "-"}, "<'" + path("notes.txt") + "'", environment);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("arcbridge: -: not an archive of any format the engine reads\n"), std::string::npos)
        << refused.output;
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(Streams, ThePasswordComesFromStandardInput) {
    writePasswordFile("pw", "correct horse");
    compressSample("e.7z", {"--password-file", path("pw"), "--encrypt-headers"});
    const ToolRun listed = runTool({"list", "--flat", "--password-file", "-", path("e.7z")}, "correct horse\n");
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("sample/docs/img/c.bin"), std::string::npos) << listed.out;
    const ToolRun extracted =
        runTool({"extract", "--password-file", "-", path("e.7z"), path("out")}, "correct horse\n");
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    expectSampleIn("out");
    // Standard input serves one purpose at a time.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"extract", "--password-file", "-", "-", path("o1")},
             {"list", "--password-file", "-", "-"},
             {"extract", "--interactive", "--password-file", "-", path("e.7z"), path("o2"), path("alt")},
             {"extract", "--interactive", "-", path("o3"), path("alt")},
         }) {
        SCOPED_TRACE(args[1]);
        const ToolRun run = runTool(args, "correct horse\n");
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err.rfind("arcbridge: ", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace tooltest

namespace tooltest {
namespace {

TEST_F(Streams, TestAndDetectReadTheArchiveFromStandardInput) {
    compressSample("s.7z");
    const std::string archive = fixtures::readFile(dir / "s.7z");
    const ToolRun tested = runTool({"test", "-"}, archive);
    EXPECT_EQ(tested.status, 0) << tested.err;
    EXPECT_EQ(tested.out, "Everything is Ok\n");
    EXPECT_EQ(runTool({"test", "-"}, archive.substr(0, archive.size() / 2)).status, 1);
    const ToolRun detected = runTool({"detect", "-"}, archive);
    EXPECT_EQ(detected.status, 0) << detected.err;
    EXPECT_EQ(detected.out.rfind("-\n  signature-first: 7Zip (0x07)\n", 0), 0u) << detected.out;
    EXPECT_EQ(runTool({"detect", "-", "-"}, archive).status, 2);
}

}  // namespace
}  // namespace tooltest
