// Which entries extract takes: patterns repeated and combined, member names, folders left out
// with what they hold, the data to standard output, and a folder named after the archive.
#include "tool_support.h"

#include <set>

namespace tooltest {
namespace {

class Selection : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        for (const char* file : {"proj/src/a.c", "proj/src/b.tmp", "proj/obj/a.o", "proj/obj/deep/b.o",
                                 "proj/docs/guide.txt", "proj/docs/draft.tmp"}) {
            fixtures::writeFile(dir / file, std::string("data of ") + file + "\n");
        }
        ASSERT_EQ(fixtures::sevenZip({"a", "-bso0", path("p.7z"), "proj"}, dir.path()).status, 0);
    }

    // The files under a folder, by their paths relative to it.
    std::set<std::string> filesIn(const std::string& folder) {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir / folder)) {
            if (entry.is_regular_file()) {
                files.insert(fs::relative(entry.path(), dir / folder).string());
            }
        }
        return files;
    }
};

TEST_F(Selection, PatternsMembersAndExclusionsCombine) {
    const struct {
        std::vector<std::string> args;
        std::set<std::string> files;
    } cases[] = {
        // A folder left out leaves what it holds.
        {{"--exclude", "proj/obj"}, {"proj/src/a.c", "proj/src/b.tmp", "proj/docs/guide.txt", "proj/docs/draft.tmp"}},
        {{"--exclude", "proj/obj", "--exclude", "*.tmp"}, {"proj/src/a.c", "proj/docs/guide.txt"}},
        {{"--only", "proj/docs/*", "--exclude", "*.tmp"}, {"proj/docs/guide.txt"}},
        {{"--only", "*.c", "--only", "proj/docs"}, {"proj/src/a.c", "proj/docs/guide.txt", "proj/docs/draft.tmp"}},
        // Member names after OUTDIR: a file, and a folder with what it holds.
        {{"proj/src/a.c", "proj/obj/"}, {"proj/src/a.c", "proj/obj/a.o", "proj/obj/deep/b.o"}},
        {{"proj/obj", "--exclude", "proj/obj/deep"}, {"proj/obj/a.o"}},
        {{"./proj/src/", "--exclude", "*.tmp"}, {"proj/src/a.c"}},
    };
    int run = 0;
    for (const auto& c : cases) {
        const std::string out = "out" + std::to_string(run++);
        std::vector<std::string> args{"extract", path("p.7z"), path(out)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun extracted = runTool(args);
        ASSERT_EQ(extracted.status, 0) << c.args[0] << ": " << extracted.err;
        EXPECT_EQ(filesIn(out), c.files) << c.args[0] << " " << c.args[1];
    }
}

TEST_F(Selection, AMemberThatIsNotThereIsNamedAndNothingIsWritten) {
    const ToolRun run = runTool({"extract", path("p.7z"), path("out"), "proj/src/a.c", "proj/nothing.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("proj/nothing.txt"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "out/proj/src/a.c"));
    const ToolRun none = runTool({"extract", path("p.7z"), path("out"), "--only", "*.none"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no entry"), std::string::npos) << none.err;
}

TEST_F(Selection, ToStdoutGivesTheDataOfTheChosenFilesInArchiveOrder) {
    ASSERT_EQ(
        fixtures::run({"tar", "cf", path("p.tar"), "proj/src/a.c", "proj/docs/guide.txt", "proj/obj/a.o"}, dir.path())
            .status,
        0);
    const ToolRun run = runTool({"extract", "-O", path("p.tar"), "proj/docs/guide.txt", "--only", "proj/src/*"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "data of proj/src/a.c\ndata of proj/docs/guide.txt\n");
    const ToolRun folder = runTool({"extract", "--to-stdout", path("p.7z"), "proj/obj", "--exclude", "*/deep"});
    ASSERT_EQ(folder.status, 0) << folder.err;
    EXPECT_EQ(folder.out, "data of proj/obj/a.o\n");
    EXPECT_EQ(runTool({"extract", "-O", "-v", path("p.7z")}).status, 2);
}

TEST_F(Selection, AutoFolderIsMadeOnlyForAnArchiveOfSeveralTopEntries) {
    // One top folder: it goes where it is, no folder of the archive's name.
    ASSERT_EQ(runTool({"extract", "--auto-folder", path("p.7z"), path("one")}).status, 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "one/proj/src/a.c"));
    EXPECT_FALSE(fs::exists(dir / "one/p"));
    // Several: a folder named after the archive, numbered as rename numbers when taken.
    ASSERT_EQ(fixtures::sevenZip({"a", "-bso0", path("two.zip"), "src", "docs"}, dir / "proj").status, 0);
    fs::create_directories(dir / "many");
    for (int i = 0; i < 2; ++i) {
        const ToolRun run = runTool({"extract", "--auto-folder", path("two.zip"), path("many")});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "many/two/src/a.c"));
    EXPECT_TRUE(fs::is_regular_file(dir / "many/two (1)/docs/guide.txt"));
    EXPECT_EQ(runTool({"extract", "--auto-folder", "--interactive", path("two.zip"), path("x"), path("y")}).status, 2);
}

}  // namespace
}  // namespace tooltest
