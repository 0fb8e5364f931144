// What delete and rename say when they cannot edit: one sentence that names the cause, no
// system text that does not belong to it, and nothing said when nothing went wrong.
#include "tool_support.h"

#include <algorithm>

namespace tooltest {
namespace {

class EditingMessages : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        for (const std::string name : {"f1.bin", "f2.bin", "f3.bin"}) {
            fixtures::writeFile(dir / "in" / name, fixtures::randomData(20000, static_cast<unsigned>(name[1])));
        }
    }
    void engine(const std::vector<std::string>& args) {
        const auto made = fixtures::sevenZip(args, dir / "in");
        ASSERT_EQ(made.status, 0) << made.output;
    }
};

TEST_F(EditingMessages, EachFailureSaysWhatHappened) {
    writePasswordFile("wrong", "wrong");
    engine({"a", "-ms=on", "-pright", path("solid.7z"), "f1.bin", "f2.bin", "f3.bin"});
    engine({"a", "-ms=on", "-mx=1", path("damaged.7z"), "f1.bin", "f2.bin", "f3.bin"});
    auto bytes = fixtures::readBytes(dir / "damaged.7z");
    bytes[20000] ^= 0xFF;
    fixtures::writeFile(dir / "damaged.7z", bytes);
    engine({"a", "-tzip", path("plain.zip"), "f1.bin", "f2.bin"});
    // A self-extractor's form: the zip after a program, its offsets adjusted (zip -A).
    fixtures::writeFile(dir / "stub.zip", fixtures::readFile("/bin/true") + fixtures::readFile(dir / "plain.zip"));
    ASSERT_EQ(fixtures::run({"zip", "-q", "-A", path("stub.zip")}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases{
        {{"delete", "--password-file", path("wrong"), "--only", "f1.bin", path("solid.7z")},
         "the password is wrong, or the data that must be packed anew is damaged"},
        {{"delete", "--only", "f3.bin", path("damaged.7z")}, "the data that must be packed anew is damaged"},
        {{"delete", "--only", "f1.bin", path("stub.zip")}, "follows other data (a stub)"},
        {{"rename", path("plain.zip"), "0", ""}, "the new path is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        for (const std::string bare : {"No such file", "Unspecified", "Engine error", "Not implemented"}) {
            EXPECT_EQ(run.err.find(bare), std::string::npos) << run.err;
        }
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// Encrypted entries that are only copied need no password: none is asked for.
TEST_F(EditingMessages, CopiedEncryptedEntriesNeedNoPassword) {
    engine({"a", "-ms=off", "-pright", path("mixed.7z"), "f1.bin"});
    engine({"a", "-ms=off", path("mixed.7z"), "f2.bin", "f3.bin"});
    const ToolRun run = runTool({"delete", "--only", "f2.bin", path("mixed.7z")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fixtures::sevenZip({"t", "-pright", path("mixed.7z")}).status, 0);
}

// The answers to --overwrite ask come from standard input, as the password of --password-file -
// does: with the archive there too, it is refused as that is, before anything is written.
TEST_F(EditingMessages, AskingWithTheArchiveOnStandardInputIsRefused) {
    compressSample("s.7z");
    fixtures::writeFile(dir / "out" / "sample" / "a.txt", "mine");
    const auto before = fixtures::snapshot(dir / "out");
    const ToolRun run = runTool({"extract", "--overwrite", "ask", "-", path("out")}, fixtures::readFile(dir / "s.7z"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--overwrite ask reads its answers from standard input"), std::string::npos) << run.err;
    EXPECT_EQ(fixtures::snapshot(dir / "out"), before);
}

}  // namespace
}  // namespace tooltest
