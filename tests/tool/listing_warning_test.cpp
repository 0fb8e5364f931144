// list, info and find on archives that the engine opens with a warning (cut short): the
// listing of what it read, then the warning on standard error; list and info fail as `7z l`
// does, find keeps its status of matches.
#include "tool_support.h"

namespace tooltest {
namespace {

using ListingWarning = ToolTest;

TEST_F(ListingWarning, ACutArchiveIsListedWithAWarningAndFails) {
    compressSample("s.zip", {"--level", "0"});
    compressSample("s.tar");
    const std::string zip = fixtures::readFile(dir / "s.zip");
    const auto directory = zip.find("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);
    fixtures::writeFile(dir / "cut.zip", zip.substr(0, directory));
    // Cut inside the last member's data: the members before it stay readable.
    const std::string tar = fixtures::readFile(dir / "s.tar");
    const auto last = tar.find(fixtures::readFile(dir / "sample/docs/img/c.bin").substr(0, 64));
    ASSERT_NE(last, std::string::npos);
    fixtures::writeFile(dir / "cut.tar", tar.substr(0, last + 100));

    for (const std::string archive : {"cut.zip", "cut.tar"}) {
        SCOPED_TRACE(archive);
        ASSERT_EQ(fixtures::sevenZip({"l", path(archive)}).status, 2);
        const std::string warning =
            "arcbridge: " + path(archive) + ": warning: the archive is cut short (unexpected end of data)\n";
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"list", "--flat"}, {"list", "--json"}, {"info"}, {"find", "--by", "ext", "txt"}}) {
            std::vector<std::string> args = command;
            args.insert(args.begin() + 1, path(archive));
            const ToolRun run = runTool(args);
            EXPECT_EQ(run.err, warning) << command.front();
            EXPECT_EQ(run.status, command.front() == "find" ? 0 : 1) << command.front();
            if (command.front() == "find") {
                EXPECT_EQ(run.out, "sample/a.txt\nsample/docs/b.txt\n");
            } else {
                EXPECT_NE(run.out.find("a.txt"), std::string::npos) << command.front() << run.out;
            }
        }
    }
    // A sound archive says nothing of the kind.
    for (const std::string archive : {"s.zip", "s.tar"}) {
        const ToolRun run = runTool({"list", path(archive)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace tooltest
