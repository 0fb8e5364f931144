// One pattern rule for every selection of the tool: delete --only, extract --only and find
// agree on what a pattern chooses, brackets included.
#include "tool_support.h"

namespace tooltest {
namespace {

class Patterns : public ToolTest {
protected:
    void SetUp() override {
        for (const char* name : {"a1.txt", "a[1].txt", "b.txt"}) {
            fixtures::writeFile(dir / "p" / name, std::string(name) + "\n");
        }
        const ToolRun made = runTool({"compress", path("p.zip"), path("p")});
        ASSERT_EQ(made.status, 0) << made.err;
    }

    std::string flatListing() { return runTool({"list", "--flat", path("p.zip")}).out; }
};

TEST_F(Patterns, BracketsAreCharactersOfTheNameInEverySelection) {
    const ToolRun found = runTool({"find", path("p.zip"), "p/a[1].txt", "--by", "path"});
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find("a[1].txt"), std::string::npos) << found.out;
    EXPECT_EQ(found.out.find("a1.txt"), std::string::npos) << found.out;

    const ToolRun extracted = runTool({"extract", "--only", "p/a[1].txt", path("p.zip"), path("out")});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    EXPECT_TRUE(fs::exists(dir / "out" / "p" / "a[1].txt"));
    EXPECT_FALSE(fs::exists(dir / "out" / "p" / "a1.txt"));

    const ToolRun deleted = runTool({"delete", "--only", "p/a[1].txt", path("p.zip")});
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    const std::string left = flatListing();
    EXPECT_EQ(left.find("a[1].txt"), std::string::npos) << left;
    EXPECT_NE(left.find("a1.txt"), std::string::npos) << left;
}

TEST_F(Patterns, ARangeMatchesNothingAndDeletesNothing) {
    const std::string before = flatListing();
    EXPECT_EQ(runTool({"find", path("p.zip"), "[a-z]*", "--by", "path"}).status, 1);
    const ToolRun deleted = runTool({"delete", "--only", "[a-z]*", path("p.zip")});
    EXPECT_EQ(deleted.status, 1);
    EXPECT_EQ(flatListing(), before);
}

}  // namespace
}  // namespace tooltest
