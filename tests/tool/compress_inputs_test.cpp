// What compress stores under which path: paths kept as given, as tar and `7z a` keep them,
// -C, lists of files, and what --exclude leaves out.
#include "tool_support.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tooltest {
namespace {

class CompressInputs : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        for (const char* file : {"proj/src/a.c", "other/src/a.c", "proj/obj/a.o", "proj/obj/deep/b.o",
                                 "proj/docs/x.tmp", "proj/docs/d.txt"}) {
            fixtures::writeFile(dir / file, std::string("data of ") + file + "\n");
        }
    }

    // The paths the archive holds, sorted, folders ending in "/".
    std::vector<std::string> stored(const std::string& archive) {
        const ToolRun run = runTool({"list", "--json", path(archive)});
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> paths;
        const auto document = nlohmann::json::parse(run.out);
        for (const auto& entry : document["entries"]) {
            if (!entry["implicit"].get<bool>()) {
                paths.push_back(entry["path"]);
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(CompressInputs, RelativePathsAreKeptAsGivenLessDotComponents) {
    const ToolRun run =
        runTool({"compress", "x.7z", "proj/src/a.c", "./other/src/a.c", "proj/../proj/docs/d.txt"}, {}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(stored("x.7z"), (std::vector<std::string>{"other/src/a.c", "proj/docs/d.txt", "proj/src/a.c"}));
    // The same through -C, from another folder.
    ASSERT_EQ(runTool({"compress", "-C", path("proj"), path("c.zip"), "src", "docs/d.txt"}).status, 0);
    EXPECT_EQ(stored("c.zip"), (std::vector<std::string>{"docs/d.txt", "src/", "src/a.c"}));
}

TEST_F(CompressInputs, AnAbsolutePathIsStoredRelativeToTheRootWithANote) {
    const ToolRun run = runTool({"compress", path("abs.tar"), path("proj/docs/d.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("leading \"/\""), std::string::npos) << run.err;
    std::string expected = path("proj/docs/d.txt").substr(1);
    EXPECT_EQ(stored("abs.tar"), (std::vector<std::string>{expected}));
    // A one-file format names its file alone, and reads it from -C's folder too.
    ASSERT_EQ(runTool({"compress", path("d.txt.gz"), path("proj/docs/d.txt")}).status, 0);
    EXPECT_EQ(stored("d.txt.gz"), (std::vector<std::string>{"d.txt"}));
    ASSERT_EQ(runTool({"compress", "-C", path("proj/docs"), path("c.txt.gz"), "d.txt"}).status, 0);
    EXPECT_EQ(stored("c.txt.gz"), (std::vector<std::string>{"d.txt"}));
}

TEST_F(CompressInputs, ExcludeLeavesOutFoldersWithTheirContentsAndPatterns) {
    const ToolRun run =
        runTool({"compress", "--exclude", "proj/obj", "--exclude", "*.tmp", "e.7z", "proj"}, {}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(stored("e.7z"),
              (std::vector<std::string>{"proj/", "proj/docs/", "proj/docs/d.txt", "proj/src/", "proj/src/a.c"}));
}

TEST_F(CompressInputs, FilesFromAListOrStandardInputNulSeparatedOrByLine) {
    fixtures::writeFile(dir / "list.txt", "proj/src/a.c\nother/src/a.c\n");
    ASSERT_EQ(runTool({"compress", "-T", "list.txt", "l.zip"}, {}, dir.path()).status, 0);
    EXPECT_EQ(stored("l.zip"), (std::vector<std::string>{"other/src/a.c", "proj/src/a.c"}));
    // A name with a line break in it comes through NUL separation, as find -print0 gives it.
    fixtures::writeFile(dir / "odd\nname.txt", "odd");
    const std::string nulList = std::string("proj/docs/d.txt") + '\0' + "odd\nname.txt" + '\0';
    const ToolRun run = runTool({"compress", "--files-from", "-", "--null", "n.7z"}, nulList, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(stored("n.7z"), (std::vector<std::string>{"odd\nname.txt", "proj/docs/d.txt"}));
    EXPECT_EQ(runTool({"compress", "--null", "n2.7z", "proj"}, {}, dir.path()).status, 2);
    EXPECT_EQ(runTool({"compress", "n3.7z"}, {}, dir.path()).status, 2);
}

}  // namespace
}  // namespace tooltest
