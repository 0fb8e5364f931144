// Updates killed while they write leave their hidden temporary files; the next update of the
// same archive removes them, and keeps the one of a writer still at work and those of other
// archives.
#include "faults/faults_support.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

class UpdateLeftovers : public ::testing::Test {
protected:
    UpdateLeftovers() {
        // Enough new data that the engine reports progress many times.
        fixtures::writeFile(dir / "add" / "new.bin", fixtures::randomData(8 << 20, 9));
    }

    fs::path archiveNamed(const std::string& name) { return toolArchive(dir.path(), name, {{"old.txt", 5000}}); }
    void killedUpdate(const fs::path& archive) {
        PausedUpdate update(archive, dir / "add" / "new.bin");
        EXPECT_TRUE(update.paused()) << "the update ended before its third progress report";
    }
    std::string update(const fs::path& archive) {
        Host host;
        host.facade.setUpdateMode(bit7z::UpdateMode::Append);
        host.facade.Compress(std::vector<std::wstring>{w(dir / "add" / "new.bin")}, w(archive), BitOutFormat::SevenZip);
        return host.summary();
    }
    // The hidden temporary files in the archives' folder.
    std::vector<std::string> hidden() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".") && name.ends_with(".tmp")) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fixtures::TempDir dir;
};

// Each update, killed or not, starts by removing what the one before it left.
TEST_F(UpdateLeftovers, NextUpdateRemovesWhatKilledUpdatesLeft) {
    const fs::path archive = archiveNamed("kept.7z");
    std::vector<std::string> before;
    for (int kill = 0; kill < 3; ++kill) {
        killedUpdate(archive);
        const std::vector<std::string> left = hidden();
        ASSERT_EQ(left.size(), 1U) << "after kill " << kill;
        EXPECT_NE(left, before);
        before = left;
    }
    EXPECT_EQ(update(archive), "0 reports");
    EXPECT_EQ(hidden(), std::vector<std::string>{});
}

TEST_F(UpdateLeftovers, WriterAtWorkKeepsItsFile) {
    const fs::path archive = archiveNamed("kept.7z");
    PausedUpdate atWork(archive, dir / "add" / "new.bin");
    ASSERT_TRUE(atWork.paused());
    const std::vector<std::string> itsFile = hidden();
    ASSERT_EQ(itsFile.size(), 1U);
    // The archive is locked while it is written: a second writer is refused, not let to undo
    // the first one's result.
    EXPECT_NE(update(archive).find("another process is changing it"), std::string::npos);
    EXPECT_EQ(hidden(), itsFile);
    atWork.kill();
    EXPECT_EQ(update(archive), "0 reports");
    EXPECT_EQ(hidden(), std::vector<std::string>{});
}

// Names too long for the whole pattern keep a shortened start: two that share it still
// keep apart.
TEST_F(UpdateLeftovers, LongNamesSharingTheirStartKeepApart) {
    std::string first(247, 'p');
    std::string second = first;
    second[240] = 'q';
    const fs::path one = archiveNamed(first + ".7z");
    const fs::path other = archiveNamed(second + ".7z");
    killedUpdate(one);
    killedUpdate(other);
    const std::vector<std::string> both = hidden();
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(update(one), "0 reports");
    const std::vector<std::string> left = hidden();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(update(other), "0 reports");
    EXPECT_EQ(hidden(), std::vector<std::string>{});
}

}  // namespace
}  // namespace faults
