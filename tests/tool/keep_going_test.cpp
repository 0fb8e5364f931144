// extract --keep-going on damaged archives: every sound entry comes out, the damaged ones are
// listed, the status is 1; without it nothing is written.
#include "tool_support.h"

namespace tooltest {
namespace {

using KeepGoing = ToolTest;

// Flips a byte inside the stored data of each named entry; entries are stored (level 0), so the
// damage stays in the entry.
void damageEntries(const fs::path& archive, const std::vector<std::string>& contents) {
    std::string bytes = fixtures::readFile(archive);
    for (const auto& content : contents) {
        const auto at = bytes.find(content.substr(0, 64));
        ASSERT_NE(at, std::string::npos);
        bytes[at + 10] = static_cast<char>(bytes[at + 10] ^ 0x55);
    }
    fixtures::writeFile(archive, bytes);
}

TEST_F(KeepGoing, ADamagedZipGivesUpEverySoundEntryAndListsTheDamagedOnes) {
    for (int i = 0; i < 6; ++i) {
        fixtures::writeFile(dir / "sample" / "more" / ("f" + std::to_string(i) + ".txt"),
                            fixtures::textData(900, 10 + i));
    }
    compressSample("s.zip", {"--level", "0"});
    damageEntries(dir / "s.zip",
                  {fixtures::readFile(dir / "sample/docs/b.txt"), fixtures::readFile(dir / "sample/more/f3.txt")});

    const ToolRun plain = runTool({"extract", path("s.zip"), path("plain")});
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(fixtures::snapshot(dir / "plain").empty());

    const ToolRun run = runTool({"extract", "--keep-going", path("s.zip"), path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(path("s.zip") + ": the archive is damaged: sample/docs/b.txt\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("arcbridge: damaged, not extracted: sample/docs/b.txt\n"
                           "arcbridge: damaged, not extracted: sample/more/f3.txt\n"
                           "arcbridge: 2 of "),
              std::string::npos)
        << run.err;
    auto expected = fixtures::snapshot(dir / "sample");
    std::erase_if(expected, [](const auto& file) { return file.first == "docs/b.txt" || file.first == "more/f3.txt"; });
    EXPECT_EQ(fixtures::snapshot(dir / "out" / "sample"), expected);
}

// A sound archive, or one whose trouble is no damage, goes as without the option.
TEST_F(KeepGoing, OtherwiseTheExtractionIsTheSame) {
    writePasswordFile("right", "right");
    writePasswordFile("wrong", "wrong");
    compressSample("s.7z", {"--password-file", path("right")});
    const ToolRun sound = runTool({"extract", "-k", "--password-file", path("right"), path("s.7z"), path("out")});
    ASSERT_EQ(sound.status, 0) << sound.err;
    EXPECT_TRUE(sound.err.empty()) << sound.err;
    expectSampleIn("out");
    const ToolRun wrong = runTool({"extract", "-k", "--password-file", path("wrong"), path("s.7z"), path("bad")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err, "arcbridge: " + path("s.7z") + ": wrong password\n");
    EXPECT_TRUE(!fs::exists(dir / "bad") || fs::is_empty(dir / "bad"));
}

}  // namespace
}  // namespace tooltest
