// An update of an existing archive that fails, is stopped, meets a host callback that throws,
// runs out of disk, or is killed: the old archive stays byte for byte as it was and readable,
// and what a failed update leaves behind is never taken for the archive.
#include "faults/faults_support.h"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

class UpdateFaults : public ::testing::Test {
protected:
    UpdateFaults() {
        archive = toolArchive(dir.path(), "kept.7z", {{"old1.txt", 5000}, {"old2.txt", 7000}});
        before = fixtures::readBytes(archive);
        // Enough new data that the engine reports progress many times.
        fixtures::writeFile(dir / "add" / "new.bin", fixtures::randomData(8 << 20, 9));
    }

    void update(Host& host) {
        host.facade.setUpdateMode(bit7z::UpdateMode::Append);
        host.facade.Compress(std::vector<std::wstring>{w(dir / "add" / "new.bin")}, w(archive), BitOutFormat::SevenZip);
    }

    // The old archive is unchanged and still opens and tests as a whole.
    void expectOldArchiveIntact() {
        EXPECT_EQ(fixtures::readBytes(archive), before);
        const auto tested = fixtures::sevenZip({"t", archive.string()});
        EXPECT_EQ(tested.status, 0) << tested.output;
        Host reader;
        std::map<std::wstring, std::vector<unsigned char>> entries;
        reader.facade.Extract(w(archive), entries);
        EXPECT_EQ(entries.size(), 2U) << reader.summary();
    }

    // Whatever else lies beside the archive, the next update works on the archive itself.
    void expectNextUpdateSucceeds() {
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "kept.7z" || name == "add" || name.ends_with(".tmp")) << "left behind: " << name;
        }
        Host host;
        update(host);
        EXPECT_EQ(host.summary(), "0 reports");
        std::map<std::wstring, std::vector<unsigned char>> entries;
        host.facade.Extract(w(archive), entries);
        EXPECT_EQ(entries.size(), 3U);
    }

    fixtures::TempDir dir;
    fs::path archive;
    fixtures::Bytes before;
};

TEST_F(UpdateFaults, StoppedThroughProgressLeavesTheOldArchive) {
    Host host;
    int reports = 0;
    host.onProgress = [&](double) { return ++reports < 3; };
    update(host);
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    expectOldArchiveIntact();
    expectNextUpdateSucceeds();
}

// The exception must not unwind through the engine: it is caught at the boundary, the engine
// is stopped, and the operation reports it as it reports any standard exception.
TEST_F(UpdateFaults, HostCallbackThatThrowsLeavesTheOldArchive) {
    Host host;
    int reports = 0;
    host.onProgress = [&](double) -> bool {
        if (++reports == 3) {
            throw std::runtime_error("host gave up");
        }
        return true;
    };
    EXPECT_NO_THROW(update(host));
    ASSERT_EQ(host.reports.size(), 1U) << host.summary();
    EXPECT_EQ(host.reports.front(), "-1:host gave up");
    expectOldArchiveIntact();
    expectNextUpdateSucceeds();
}

TEST_F(UpdateFaults, FullDiskLeavesTheOldArchive) {
    const auto outcome = fixtures::inChild(
        [&] {
            Host host;
            update(host);
            return host.reportCount();
        },
        {.fileSize = 1 << 20, .addressSpace = {}});
    EXPECT_EQ(outcome.report, "1");
    expectOldArchiveIntact();
    expectNextUpdateSucceeds();
}

TEST_F(UpdateFaults, KillInTheMiddleLeavesTheOldArchive) {
    {
        PausedUpdate killed(archive, dir / "add" / "new.bin");
        ASSERT_TRUE(killed.paused()) << "the update ended before its third progress report";
    }
    expectOldArchiveIntact();
    expectNextUpdateSucceeds();
}

}  // namespace
}  // namespace faults
