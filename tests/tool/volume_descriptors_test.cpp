// Writing a set of volumes over what an older set left holds one descriptor at a time, however long the
// set: a process with few descriptors to spare writes it all.
#include "tool_support.h"

namespace tooltest {
namespace {

TEST_F(ToolTest, ALongSetIsWrittenOverAnOlderOneWithFewDescriptors) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(300 * 1024, 9));
    const std::string tool = ARCBRIDGE_TOOL;
    const std::string compress = "ulimit -n 48 && \"$0\" compress -q --level 0 --volume-size 1k set.7z big.bin";
    // The first run makes some 300 volumes; without its first, the rest are an older set's
    // leftovers, which the second run writes anew.
    for (int round = 0; round < 2; ++round) {
        const auto made = fixtures::run({"sh", "-c", compress, tool}, dir.path());
        ASSERT_EQ(made.status, 0) << made.output;
        if (round == 0) {
            fs::remove(dir / "set.7z.001");
        }
    }
    EXPECT_TRUE(fs::exists(dir / "set.7z.300"));
    const ToolRun tested = runTool({"test", path("set.7z.001")});
    EXPECT_EQ(tested.status, 0) << tested.err;
}

}  // namespace
}  // namespace tooltest
