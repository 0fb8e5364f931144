// extract --interactive: decisions read from standard input, passwords asked as needed.
#include "tool_support.h"

#include <tuple>

namespace tooltest {
namespace {

using Interactive = ToolTest;

// A tar keeps the order it was given, so the answers below meet known entries.
void makeFourFileTar(const fs::path& dir) {
    for (const std::string name : {"1.txt", "2.txt", "3.txt", "4.txt"}) {
        fixtures::writeFile(dir / "in" / name, name);
    }
    const auto made =
        fixtures::run({"tar", "cf", (dir / "four.tar").string(), "1.txt", "2.txt", "3.txt", "4.txt"}, dir / "in");
    ASSERT_EQ(made.status, 0) << made.output;
}

TEST_F(Interactive, EachAnswerSendsTheEntryWhereItSays) {
    makeFourFileTar(dir.path());
    // Skip, main folder, other folder, other folder last; a wrong answer is asked again.
    const ToolRun run =
        runTool({"extract", "--interactive", path("four.tar"), path("main"), path("alt")}, "s\nmaybe\nm\no\nl\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir / "main" / "1.txt"));
    EXPECT_FALSE(fs::exists(dir / "alt" / "1.txt"));
    EXPECT_EQ(fixtures::readFile(dir / "main" / "2.txt"), "2.txt");
    EXPECT_EQ(fixtures::readFile(dir / "alt" / "3.txt"), "3.txt");
    EXPECT_EQ(fixtures::readFile(dir / "alt" / "4.txt"), "4.txt");
    EXPECT_NE(run.out.find("1.txt\n  [s]kip"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("please answer s, m, o or l"), std::string::npos) << run.out;
    // The batch for "other" ends before the one for "other folder last".
    const auto first = run.out.find("extracted into the other folder\n");
    const auto last = run.out.find("extracted into the other folder (last)\n");
    ASSERT_NE(first, std::string::npos) << run.out;
    ASSERT_NE(last, std::string::npos) << run.out;
    EXPECT_LT(first, last);
}

TEST_F(Interactive, CapitalAnswersHoldForTheRestAndEndOfInputSkips) {
    makeFourFileTar(dir.path());
    const ToolRun all = runTool({"extract", "-i", path("four.tar"), path("main"), path("alt")}, "o\nM\n");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_TRUE(fs::exists(dir / "alt" / "1.txt"));
    // The batch of the first answer reports after the last "m": it is still the other folder.
    EXPECT_NE(all.out.find("extracted into the other folder\n"), std::string::npos) << all.out;
    EXPECT_EQ(all.out.find("main folder\n"), std::string::npos) << all.out;
    for (const std::string name : {"2.txt", "3.txt", "4.txt"}) {
        EXPECT_TRUE(fs::exists(dir / "main" / name)) << name;
    }

    const ToolRun ended = runTool({"extract", "-i", path("four.tar"), path("main2"), path("alt2")}, "m\n");
    ASSERT_EQ(ended.status, 0) << ended.err;
    EXPECT_TRUE(fs::exists(dir / "main2" / "1.txt"));
    EXPECT_FALSE(fs::exists(dir / "main2" / "2.txt"));
    EXPECT_NE(ended.out.find("the remaining entries are skipped"), std::string::npos);
}

TEST_F(Interactive, NamesAreShownSanitisedAndControlCharactersNeverReachTheTerminal) {
    // An entry name with an escape sequence, which would retitle or clear a terminal, and one
    // with a right-to-left override, which would show it as "bidiexe.txt".
    const std::string evil = "x\x1b]0;owned\x07.txt";
    const std::string overridden = "bidi\u202etxt.exe";
    fixtures::writeFile(dir / "in" / evil, "evil");
    fixtures::writeFile(dir / "in" / overridden, "exe");
    ASSERT_EQ(fixtures::run({"tar", "cf", path("evil.tar"), evil, overridden}, dir / "in").status, 0);
    const ToolRun run = runTool({"extract", "-i", path("evil.tar"), path("main"), path("alt")}, "s\ns\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\u202e"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bidi?txt.exe\n  [s]kip"), std::string::npos) << run.out;
    const ToolRun listing = runTool({"list", path("evil.tar")});
    EXPECT_EQ(listing.out.find('\x1b'), std::string::npos) << listing.out;
}

TEST_F(Interactive, AWrongPasswordThenTheRightOneOnTheTerminal) {
    fixtures::sevenZip({"a", "-pright", path("e.7z"), path("sample/a.txt")});
    TerminalSession session({"extract", "--interactive", path("e.7z"), path("main"), path("alt")});
    ASSERT_TRUE(session.expect("a.txt\r\n  [s]kip")) << session.output();
    session.sendLine("m");
    ASSERT_TRUE(session.expect("Password for")) << session.output();
    session.sendLine("wrong");
    ASSERT_TRUE(session.expect("Wrong password. Password for")) << session.output();
    session.sendLine("right");
    EXPECT_EQ(session.wait(), 0) << session.output();
    EXPECT_EQ(fixtures::readFile(dir / "main" / "a.txt"), fixtures::readFile(dir / "sample" / "a.txt"));
    EXPECT_EQ(session.output().find("right"), std::string::npos) << session.output();
    // No total is announced here: the progress line shows no byte counts then.
    EXPECT_EQ(session.output().find(" / 0 B"), std::string::npos) << session.output();
}

// A .tgz whose gzip header names notes.txt goes in whole under the archive's name, into the
// folder answered, and the tool says which; the host's own notes.txt stays as it was.
TEST_F(Interactive, TgzGoesIntoTheAnsweredFolderUnderTheArchivesName) {
    fixtures::writeFile(dir / "in" / "inside.txt", "inside");
    ASSERT_EQ(fixtures::run({"tar", "cf", "notes.txt", "inside.txt"}, dir / "in").status, 0);
    ASSERT_EQ(fixtures::run({"sh", "-c", "gzip -c notes.txt > ../backup.tgz"}, dir / "in").status, 0);
    const std::string tar = fixtures::readFile(dir / "in" / "notes.txt");
    using Files = std::vector<std::pair<std::string, std::string>>;
    for (const auto& [answer, folder, said] : {std::tuple{"m\n", "main", "extracted into the main folder\n"},
                                               {"o\n", "alt", "extracted into the other folder\n"}}) {
        fs::remove_all(dir / "main");
        fs::remove_all(dir / "alt");
        fixtures::writeFile(dir / folder / "notes.txt", "the user's notes");
        const ToolRun run =
            runTool({"extract", "-i", "--no-tarball", path("backup.tgz"), path("main"), path("alt")}, answer);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
        EXPECT_EQ(fixtures::snapshot(dir / folder), (Files{{"backup.tar", tar}, {"notes.txt", "the user's notes"}}));
    }
}

}  // namespace
}  // namespace tooltest
