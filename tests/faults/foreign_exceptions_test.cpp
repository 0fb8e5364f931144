// A host callback that throws something not derived from std::exception: it is kept from the
// engine like any other, then reaches the host from the facade member it called, unreported.
// Nothing is left behind and the facade works afterwards.
#include "faults/faults_support.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

struct HostSignal {
    int value;
};

TEST(ForeignExceptions, ReachTheHostFromTheFacade) {
    fixtures::TempDir dir;
    const fs::path archive = toolArchive(dir.path(), "in.7z", {{"a.bin", 300000}, {"b.bin", 300000}}, {"-mx1"});
    Host host;
    host.onProgress = [](double) -> bool { throw HostSignal{7}; };
    try {
        host.facade.Extract(w(archive), w(dir / "out"));
        ADD_FAILURE() << "the host's exception was lost";
    } catch (const HostSignal& signal) {
        EXPECT_EQ(signal.value, 7);
    }
    EXPECT_EQ(host.summary(), "0 reports");
    // Not even the hidden folder of the checked extraction.
    EXPECT_TRUE(!fs::exists(dir / "out") || fs::is_empty(dir / "out"));

    host.onProgress = [](double) { return true; };
    host.facade.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(host.summary(), "0 reports");
    EXPECT_EQ(filesUnder(dir / "out").size(), 2U);
}

}  // namespace
}  // namespace faults
