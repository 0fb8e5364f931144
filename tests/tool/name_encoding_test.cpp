// --name-encoding on the commands that read names, and the encoding that info reports.
#include "tool_support.h"

#include "fixtures/legacy_names.h"

namespace tooltest {
namespace {

using NameEncoding = ToolTest;

TEST_F(NameEncoding, DetectedByDefaultSetByTheOptionAndShownByInfo) {
    fixtures::makeLegacyZip(path("a.zip"), {"Документы/Отчёт за март.txt", "Фото/Лето.jpg"}, "cp866");

    const ToolRun detected = runTool({"info", path("a.zip")});
    ASSERT_EQ(detected.status, 0) << detected.err;
    EXPECT_NE(detected.out.find("Name encoding: CP866"), std::string::npos) << detected.out;
    EXPECT_NE(runTool({"info", "--json", path("a.zip")}).out.find("\"nameEncoding\": \"CP866\""), std::string::npos);
    const ToolRun listed = runTool({"list", "--flat", path("a.zip")});
    EXPECT_NE(listed.out.find("Фото/Лето.jpg"), std::string::npos) << listed.out;

    const ToolRun set = runTool({"list", "--flat", "--name-encoding", "CP1251", path("a.zip")});
    EXPECT_EQ(set.out.find("Фото"), std::string::npos) << set.out;
    EXPECT_NE(runTool({"info", "--name-encoding", "CP1251", path("a.zip")}).out.find("Name encoding: CP1251"),
              std::string::npos);
    EXPECT_EQ(runTool({"find", "--name-encoding", "CP866", path("a.zip"), "Лето.jpg"}).status, 0);

    const ToolRun extracted = runTool({"extract", "--name-encoding", "CP866", path("a.zip"), path("out")});
    EXPECT_EQ(extracted.status, 0) << extracted.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "out/Фото/Лето.jpg"));

    const ToolRun unknown = runTool({"list", "--name-encoding", "NO-SUCH", path("a.zip")});
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.err.find("Unknown name encoding: NO-SUCH"), std::string::npos) << unknown.err;
}

// A "\\" of a name made on Unix is shown, found and selected as the character it is; in a zip
// made on Windows it is a folder's separator.
TEST_F(NameEncoding, BackslashFollowsTheEntrysOrigin) {
    fixtures::writeFile(dir / "src/a\\b.txt", "x");
    ASSERT_EQ(fixtures::run({"tar", "--no-unquote", "-cf", path("u.tar"), "a\\b.txt"}, dir / "src").status, 0);
    fixtures::makeLegacyZip(path("w.zip"), {"docs\\f1.txt"}, "ascii");

    const ToolRun unix = runTool({"list", "--flat", path("u.tar")});
    EXPECT_NE(unix.out.find("a\\b.txt"), std::string::npos) << unix.out;
    EXPECT_EQ(runTool({"find", path("u.tar"), "a\\b.txt"}).status, 0);
    const ToolRun only = runTool({"extract", "--only", "a\\b.txt", path("u.tar"), path("out")});
    EXPECT_EQ(only.status, 0) << only.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "out/a\\b.txt"));

    const ToolRun windows = runTool({"list", "--flat", path("w.zip")});
    EXPECT_NE(windows.out.find("docs/f1.txt"), std::string::npos) << windows.out;
}

}  // namespace
}  // namespace tooltest
