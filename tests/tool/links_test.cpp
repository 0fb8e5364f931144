// Links in the tool: list shows where each points, info counts them, extract makes them
// unless told --no-links.
#include "tool_support.h"

#include <nlohmann/json.hpp>

namespace tooltest {
namespace {

class Links : public ToolTest {
protected:
    // tree/d/f.txt, tree/a.txt and its second name tree/b.txt, tree/link -> d/f.txt; as a tar
    // (the target stored aside) and a 7z made by the tool (the target stored as data).
    void SetUp() override {
        ToolTest::SetUp();
        fixtures::writeFile(dir / "tree/d/f.txt", std::string("in d"));
        fixtures::writeFile(dir / "tree/a.txt", std::string("two names"));
        fs::create_hard_link(dir / "tree/a.txt", dir / "tree/b.txt");
        fs::create_symlink("d/f.txt", dir / "tree/link");
        ASSERT_EQ(fixtures::run({"tar", "cf", path("t.tar"), "-C", path("tree"), "a.txt", "b.txt", "d", "link"}).status,
                  0);
        ASSERT_EQ(runTool({"compress", "-C", path("tree"), path("t.7z"), "d", "link"}).status, 0);
    }
};

TEST_F(Links, ListShowsWhereLinksPoint) {
    const ToolRun tar = runTool({"list", path("t.tar")});
    ASSERT_EQ(tar.status, 0) << tar.err;
    EXPECT_NE(tar.out.find(" link -> d/f.txt\n"), std::string::npos) << tar.out;
    EXPECT_NE(tar.out.find(" b.txt => a.txt\n"), std::string::npos) << tar.out;
    const ToolRun flat = runTool({"list", "--flat", path("t.7z")});
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_NE(flat.out.find(" link -> d/f.txt\n"), std::string::npos) << flat.out;
}

TEST_F(Links, JsonNamesTargetsAndInfoCountsLinks) {
    const ToolRun run = runTool({"list", "--json", path("t.tar")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = nlohmann::json::parse(run.out);
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& entry : document["entries"]) {
        byPath[entry["path"]] = entry;
    }
    EXPECT_EQ(byPath["link"]["link"], "d/f.txt");
    EXPECT_EQ(byPath["b.txt"]["hardlink"], "a.txt");
    EXPECT_FALSE(byPath["a.txt"].contains("link") || byPath["a.txt"].contains("hardlink"));
    const ToolRun info = runTool({"info", path("t.tar")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Links:         1 symbolic, 1 hard\n"), std::string::npos) << info.out;
}

TEST_F(Links, ExtractMakesLinksUnlessToldNotTo) {
    ASSERT_EQ(runTool({"extract", path("t.tar"), path("with")}).status, 0);
    EXPECT_EQ(fs::read_symlink(dir / "with/link"), "d/f.txt");
    EXPECT_TRUE(fs::equivalent(dir / "with/a.txt", dir / "with/b.txt"));
    const ToolRun flat = runTool({"extract", "--no-links", path("t.tar"), path("without")});
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_EQ(
        fixtures::snapshot(dir / "without"),
        (std::vector<std::pair<std::string, std::string>>{
            {"a.txt", "two names"}, {"b.txt", "two names"}, {"d", "<dir>"}, {"d/f.txt", "in d"}, {"link", "d/f.txt"}}));
    EXPECT_FALSE(fs::equivalent(dir / "without/a.txt", dir / "without/b.txt"));
}

}  // namespace
}  // namespace tooltest
