// The progress line (only on a terminal) and Ctrl-C.
#include "tool_support.h"

namespace tooltest {
namespace {

using Terminal = ToolTest;

TEST_F(Terminal, NoProgressLineWhenStandardErrorIsNotATerminal) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(4 << 20, 7));
    const ToolRun run = runTool({"compress", path("big.7z"), path("big.bin")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

TEST_F(Terminal, ProgressLineOnATerminalIsClearedAtTheEnd) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(4 << 20, 7));
    TerminalSession session({"compress", path("big.7z"), path("big.bin")});
    EXPECT_EQ(session.wait(), 0) << session.output();
    const std::string& output = session.output();
    EXPECT_NE(output.find("%"), std::string::npos) << output;
    EXPECT_NE(output.find("MiB"), std::string::npos) << output;
    // The last thing written erases the line.
    ASSERT_GE(output.size(), 4u);
    EXPECT_EQ(output.substr(output.size() - 4), "\r\x1b[K") << output;
}

// The progress line names the current file as every listing does: a right-to-left override
// in an archive's name does not reach the terminal.
TEST_F(Terminal, ProgressLineShowsTheCurrentFileSafely) {
    const std::string overridden = "bidi\u202etxt.exe";
    fixtures::writeFile(dir / "in" / overridden, fixtures::randomData(4 << 20, 9));
    ASSERT_EQ(fixtures::run({"tar", "cf", path("big.tar"), overridden}, dir / "in").status, 0);
    TerminalSession session({"extract", path("big.tar"), path("out")});
    EXPECT_EQ(session.wait(), 0) << session.output();
    EXPECT_NE(session.output().find("bidi?txt.exe"), std::string::npos) << session.output();
    EXPECT_EQ(session.output().find("\u202e"), std::string::npos) << session.output();
}

TEST_F(Terminal, CtrlCStopsTheOperationCleanly) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(24 << 20, 8));
    TerminalSession session({"compress", "--level", "9", path("big.7z"), path("big.bin")});
    ASSERT_TRUE(session.expect("%")) << session.output();
    session.interrupt();
    EXPECT_EQ(session.wait(), 130) << session.output();
    EXPECT_NE(session.output().find("arcbridge: interrupted"), std::string::npos) << session.output();
    EXPECT_EQ(session.output().find("arcbridge: error"), std::string::npos) << session.output();
    // Neither the archive nor a half-written file beside it is left.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("big.7z", 0), std::string::npos) << entry.path();
    }
}

TEST_F(Terminal, CtrlCAtAPasswordQuestionIsAnInterruptionNotAFailure) {
    fixtures::sevenZip({"a", "-pright", "-mhe=on", path("e.7z"), path("sample")});
    const std::vector<std::vector<std::string>> commands{
        {"compress", "-p", path("new.7z"), path("sample")},
        {"extract", path("e.7z"), path("out")},
        {"list", "--json", path("e.7z")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        TerminalSession session(command);
        ASSERT_TRUE(session.expect("assword for")) << session.output();
        session.interrupt();
        EXPECT_EQ(session.wait(), 130) << session.output();
        EXPECT_NE(session.output().find("arcbridge: interrupted"), std::string::npos) << session.output();
        EXPECT_EQ(session.output().find("no terminal"), std::string::npos) << session.output();
    }
    EXPECT_FALSE(fs::exists(dir / "new.7z"));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

} // namespace
} // namespace tooltest
