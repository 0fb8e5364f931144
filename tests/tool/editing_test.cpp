// delete, rename and test, the comment in info and list, and extract --overwrite, against the
// engine's own tool.
#include "tool_support.h"

#include <algorithm>
#include <sstream>

namespace tooltest {
namespace {

class Editing : public ToolTest {
protected:
    // The engine's listing of the archive's paths, one a line, sorted.
    std::string engineListing(const std::string& archive) {
        const auto listed = fixtures::sevenZip({"l", "-ba", "-slt", path(archive)});
        EXPECT_EQ(listed.status, 0) << listed.output;
        std::vector<std::string> paths;
        std::istringstream lines(listed.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("Path = ", 0) == 0) {
                paths.push_back(line.substr(7));
            }
        }
        std::sort(paths.begin(), paths.end());
        std::string joined;
        for (const auto& item : paths) {
            joined += item + "\n";
        }
        return joined;
    }

    void expectSoundByEngine(const std::string& archive) {
        const auto tested = fixtures::sevenZip({"t", path(archive)});
        EXPECT_EQ(tested.status, 0) << tested.output;
    }
};

TEST_F(Editing, DeleteAndRenameMatchTheEngineTool) {
    for (const std::string format : {"7z", "zip", "tar"}) {
        SCOPED_TRACE(format);
        const std::string ours = "ours." + format;
        const std::string theirs = "theirs." + format;
        compressSample(ours);
        fs::copy_file(path(ours), path(theirs));
        // By pattern: the folder sample/docs/img with what it holds.
        ASSERT_EQ(runTool({"delete", "--only", "sample/docs/img", path(ours)}).status, 0);
        ASSERT_EQ(fixtures::sevenZip({"d", path(theirs), "sample/docs/img"}).status, 0);
        EXPECT_EQ(engineListing(ours), engineListing(theirs));
        // By index: the folder sample/docs, renamed with its contents.
        const ToolRun listed = runTool({"list", "--flat", path(ours)});
        const auto row = listed.out.find("sample/docs/\n");
        ASSERT_NE(row, std::string::npos) << listed.out;
        const std::string index = std::to_string(std::stoi(listed.out.substr(listed.out.rfind('\n', row) + 1)));
        const ToolRun renamed = runTool({"rename", path(ours), index, "sample/papers"});
        ASSERT_EQ(renamed.status, 0) << renamed.err;
        ASSERT_EQ(fixtures::sevenZip({"rn", path(theirs), "sample/docs", "sample/papers"}).status, 0);
        EXPECT_EQ(engineListing(ours), engineListing(theirs));
        expectSoundByEngine(ours);
        ASSERT_EQ(runTool({"extract", path(ours), path("out-" + format)}).status, 0);
        EXPECT_EQ(fixtures::readFile(dir / ("out-" + format) / "sample" / "papers" / "b.txt"),
                  fixtures::readFile(dir / "sample" / "docs" / "b.txt"));
    }
}

TEST_F(Editing, RefusalsLeaveTheArchiveAsItWas) {
    compressSample("s.7z");
    const auto before = fixtures::readBytes(dir / "s.7z");
    const std::vector<std::vector<std::string>> refused = {
        {"delete", "--index", "99", path("s.7z")},  {"delete", "--only", "nothing*", path("s.7z")},
        {"rename", path("s.7z"), "0", "../escape"}, {"rename", path("s.7z"), "0", "/absolute"},
        {"rename", path("s.7z"), "99", "x"},
    };
    for (const auto& args : refused) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 1) << args[0] << " " << args[args.size() - 1] << run.err;
        EXPECT_NE(run.err.find("arcbridge: "), std::string::npos);
        EXPECT_EQ(fixtures::readBytes(dir / "s.7z"), before);
    }
    EXPECT_EQ(runTool({"delete", path("s.7z")}).status, 2);
}

TEST_F(Editing, TestTellsSoundFromDamaged) {
    compressSample("s.7z", {"--level", "0"});
    const ToolRun sound = runTool({"test", path("s.7z")});
    EXPECT_EQ(sound.status, 0) << sound.err;
    auto bytes = fixtures::readBytes(dir / "s.7z");
    bytes[40] ^= 0xFF;  // inside the first file's stored data
    fixtures::writeFile(dir / "bad.7z", bytes);
    const ToolRun damaged = runTool({"test", path("bad.7z")});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("bad.7z"), std::string::npos) << damaged.err;
}

TEST_F(Editing, InfoAndListShowTheComment) {
    const auto made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('a.txt', 'alpha')
    z.comment = b'first line\nsecond line'
)",
                                       {path("c.zip")});
    ASSERT_EQ(made.status, 0) << made.output;
    const ToolRun info = runTool({"info", path("c.zip")});
    EXPECT_NE(info.out.find("Comment:      first line\n              second line\n"), std::string::npos) << info.out;
    EXPECT_NE(runTool({"list", path("c.zip")}).out.find("Comment:      first line"), std::string::npos);
    EXPECT_NE(runTool({"list", "--json", path("c.zip")}).out.find(R"("comment": "first line\nsecond line")"),
              std::string::npos);
    compressSample("plain.7z");
    EXPECT_EQ(runTool({"info", path("plain.7z")}).out.find("Comment"), std::string::npos);
}

TEST_F(Editing, OverwriteModes) {
    compressSample("s.7z");
    const auto prepare = [&] {
        fs::remove_all(dir / "out");
        fixtures::writeFile(dir / "out" / "sample" / "a.txt", "mine");
    };
    const std::string fresh = fixtures::readFile(dir / "sample" / "a.txt");
    // Outside a terminal the default replaces, as before.
    prepare();
    ASSERT_EQ(runTool({"extract", path("s.7z"), path("out")}).status, 0);
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a.txt"), fresh);
    prepare();
    ASSERT_EQ(runTool({"extract", "--overwrite", "skip", path("s.7z"), path("out")}).status, 0);
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a.txt"), "mine");
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "docs" / "b.txt"),
              fixtures::readFile(dir / "sample" / "docs" / "b.txt"));
    prepare();
    ASSERT_EQ(runTool({"extract", "--overwrite", "rename", path("s.7z"), path("out")}).status, 0);
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a.txt"), "mine");
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a (1).txt"), fresh);
    // Answers from a pipe; q stops the extraction as Ctrl-C's answer does, reported.
    prepare();
    const ToolRun asked = runTool({"extract", "--overwrite", "ask", path("s.7z"), path("out")}, "x\nq\n");
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(asked.out.find("already exists"), std::string::npos) << asked.out;
    EXPECT_NE(asked.out.find("please answer"), std::string::npos) << asked.out;
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a.txt"), "mine");
    EXPECT_EQ(runTool({"extract", "--overwrite", "never", path("s.7z"), path("out")}).status, 2);
}

// On a terminal the question is asked by default.
TEST_F(Editing, OnATerminalTheDefaultAsks) {
    compressSample("s.7z");
    fixtures::writeFile(dir / "out" / "sample" / "a.txt", "mine");
    TerminalSession session({"extract", path("s.7z"), path("out")});
    ASSERT_TRUE(session.expect("already exists")) << session.output();
    session.sendLine("y");
    EXPECT_EQ(session.wait(), 0) << session.output();
    EXPECT_EQ(fixtures::readFile(dir / "out" / "sample" / "a.txt"), fixtures::readFile(dir / "sample" / "a.txt"));
}

}  // namespace
}  // namespace tooltest
