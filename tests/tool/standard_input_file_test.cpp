// Standard input that is a file the user may read through the descriptor the shell gave, but
// may not open by name, is read as a pipe's content is.
#include "tool_support.h"

#include <unistd.h>

namespace tooltest {
namespace {

TEST_F(ToolTest, AFileOnStandardInputThatTheUserMayNotOpenIsStillRead) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to give standard input to another user";
    }
    compressSample("p.zip");
    fs::permissions(dir / "p.zip", fs::perms::owner_read | fs::perms::owner_write);
    const auto listed =
        fixtures::run({"sh", "-c", "setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" list --flat - < \"$1\"",
                       ARCBRIDGE_TOOL, path("p.zip")});
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("sample/docs/b.txt"), std::string::npos) << listed.output;
}

}  // namespace
}  // namespace tooltest
