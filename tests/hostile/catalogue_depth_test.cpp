// Names nested thousands of levels deep in a few kilobytes: every level becomes a folder of
// the catalogue holding its whole path, so memory would grow with the square of the depth.
// The catalogue refuses them having spent a bounded amount. Each load runs in a child under
// a 512 MiB address-space limit, so that a regression ends there, not on the machine.
#include "fixtures/child_process.h"
#include "hostile/hostile_python_archives.h"
#include "hostile/hostile_support.h"

#include <gtest/gtest.h>

namespace hostile {
namespace {

struct DeepNames {
    const char* label;
    const char* names;  // a Python expression
};

void PrintTo(const DeepNames& deep, std::ostream* os) { *os << deep.label; }

class CatalogueDepth : public ::testing::TestWithParam<DeepNames> {};

TEST_P(CatalogueDepth, IsRefusedWithinBoundedMemory) {
    Sandbox sandbox;
    const fs::path archive = sandbox.build("deep.tar", tarPrelude + "t = tar_open()\nfor name in " + GetParam().names +
                                                           ":\n    add_file(t, name, b'deep')\nt.close()\n");
    const auto outcome = fixtures::inChild(
        [&] {
            std::size_t entries = 0;
            const Report report = readCatalogue(archive, entries);
            return std::to_string(report.exceptions) + " " + (report.messages.empty() ? "" : report.messages.front());
        },
        {.fileSize = {}, .addressSpace = 512ULL << 20});
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.report, "1 The archive nests its entries too deeply to catalogue");
    sandbox.checkAndReset("catalogue");
}

// 3,991 levels in 32 KB stay inside the limits on a single path (32,767 code units, 4,096
// levels), yet took 756 MB; eight of them 6 GB.
INSTANTIATE_TEST_SUITE_P(Hostile, CatalogueDepth,
                         ::testing::Values(DeepNames{"one path of 3,991 levels", "['abcdefg/' * 3991 + 'deep.txt']"},
                                           DeepNames{
                                               "eight such paths",
                                               "['%07d/' % i + 'abcdefg/' * 3990 + 'deep.txt' for i in range(8)]"}));

}  // namespace
}  // namespace hostile
