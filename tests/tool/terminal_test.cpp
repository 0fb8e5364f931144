// The progress line (only on a terminal) and Ctrl-C.
#include "tool_support.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <locale.h>

namespace tooltest {
namespace {

using Terminal = ToolTest;

TEST_F(Terminal, NoProgressLineWhenStandardErrorIsNotATerminal) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(4 << 20, 7));
    const ToolRun run = runTool({"compress", path("big.7z"), "big.bin"}, {}, dir.path());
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
    // tar runs inside the folder "in", so the archive stores the bare name with the override still
    // in it.
    ASSERT_EQ(fixtures::run({"tar", "cf", path("big.tar"), overridden}, dir / "in").status, 0);
    TerminalSession session({"extract", path("big.tar"), path("out")});
    EXPECT_EQ(session.wait(), 0) << session.output();
    // One question mark stands for the whole override, although it takes three bytes in UTF-8.
    EXPECT_NE(session.output().find("bidi?txt.exe"), std::string::npos) << session.output();
    EXPECT_EQ(session.output().find("\u202e"), std::string::npos) << session.output();
}

// The terminal's columns, as a UTF-8 terminal shows the text.
std::size_t columnsOf(const std::string& text) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(utf8);
    std::wstring wide(text.size(), L'\0');
    const std::size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    wide.resize(length == static_cast<std::size_t>(-1) ? 0 : length);
    const int columns = wcswidth(wide.c_str(), wide.size());
    uselocale(previous);
    freelocale(utf8);
    return columns < 0 ? text.size() : static_cast<std::size_t>(columns);
}

// Names in CJK scripts take two columns a character: the line is cut by columns, so it never
// wraps onto a second line of the terminal (120 columns here).
TEST_F(Terminal, ProgressLineFitsTheTerminalInColumns) {
    std::string name;
    for (int i = 0; i < 80; ++i) {
        name += "文";
    }
    fixtures::writeFile(dir / "in" / name, fixtures::randomData(4 << 20, 9));
    ASSERT_EQ(fixtures::run({"tar", "cf", path("wide.tar"), name}, dir / "in").status, 0);
    TerminalSession session({"extract", path("wide.tar"), path("out")});
    EXPECT_EQ(session.wait(), 0) << session.output();
    const std::string erase = "\r\x1b[K";
    std::size_t named = 0;
    for (std::size_t start = 0; start < session.output().size();) {
        const std::size_t end = std::min(session.output().find(erase, start), session.output().size());
        const std::string line = session.output().substr(start, end - start);
        EXPECT_LE(columnsOf(line), 119u) << line;
        if (line.find("文文文文") != std::string::npos) {
            ++named;
        }
        start = end + erase.size();
    }
    EXPECT_GT(named, 0u) << session.output();
}

TEST_F(Terminal, CtrlCStopsTheOperationCleanly) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(24 << 20, 8));
    TerminalSession session({"compress", "--level", "9", path("big.7z"), path("big.bin")});
    ASSERT_TRUE(session.expect("%")) << session.output();
    session.interrupt();
    EXPECT_EQ(session.wait(), 130) << session.output();
    EXPECT_NE(session.output().find("arcbridge: interrupted"), std::string::npos) << session.output();
    EXPECT_EQ(session.output().find("arcbridge: " + path("big.7z") + ": "), std::string::npos) << session.output();
    // Neither the archive nor a half-written file beside it is left.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("big.7z", 0), std::string::npos) << entry.path();
    }
}

TEST_F(Terminal, CtrlCAtAPasswordQuestionIsAnInterruptionNotAFailure) {
    // With -mhe=on the names are encrypted too, so the list command has to ask as well.
    fixtures::sevenZip({"a", "-pright", "-mhe=on", path("e.7z"), path("sample")});
    const std::vector<std::vector<std::string>> commands{
        {"compress", "-p", path("new.7z"), path("sample")},
        {"extract", path("e.7z"), path("out")},
        {"list", "--json", path("e.7z")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        TerminalSession session(command);
        // Without its first letter the text matches both "New password for" and "Password for".
        ASSERT_TRUE(session.expect("assword for")) << session.output();
        session.interrupt();
        EXPECT_EQ(session.wait(), 130) << session.output();
        EXPECT_NE(session.output().find("arcbridge: interrupted"), std::string::npos) << session.output();
        EXPECT_EQ(session.output().find("no terminal"), std::string::npos) << session.output();
    }
    EXPECT_FALSE(fs::exists(dir / "new.7z"));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

}  // namespace
}  // namespace tooltest
