// Standard output as a user's pipeline meets it: a write that fails is a failure.
#include "tool_test.h"

namespace tooltest {
namespace {

using Output = ToolTest;

// /dev/full refuses every write, small or large, so a failure of the last flush and one of an
// earlier write are both seen.
TEST_F(Output, AFullStandardOutputFailsTheCommand) {
    compressSample("s.7z");
    const std::vector<std::vector<std::string>> commands{
        {"list", "--flat", path("s.7z")},
        {"list", "--json", path("s.7z")},
        {"info", path("s.7z")},
        {"find", path("s.7z"), "a.txt"},
        {"--version"},
        {"--help"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        std::string line;
        for (const auto& arg : args)
            line += " '" + arg + "'";
        const auto run = fixtures::run({"sh", "-c", "exec \"$0\"" + line + " >/dev/full", toolPath()});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("arcbridge: cannot write to standard output"), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace tooltest
