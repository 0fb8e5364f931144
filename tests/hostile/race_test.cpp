// Races with a second user: the victim runs a default `arcbridge extract` into a folder that an
// attacker can write into, and the attacker moves folders there while it runs, so that a
// folder found again through ".." or by its path would lead into the victim's home. Whatever
// the attacker moves, the victim's own files stay as they were, nothing appears beside the
// shared folder, and what the archive holds lands inside the shared folder. Each scene checks
// that the attacker did act, and runs a few times, since one run may miss its moment.
#include "hostile/race_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace hostile {
namespace {

constexpr int kRuns = 3;
// Enough files that the victim is still moving or removing them when the attacker acts: with
// 2,000 the attack won every run of every scene against the ".." climbs.
constexpr int kFiles = 2000;
const std::string kFileCount = std::to_string(kFiles);

class RaceScenes : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the race scenes need root, to run the victim and the attacker as two other users";
        }
    }

    static std::string described(const SceneOutcome& outcome) {
        return "attacker: " + testing::PrintToString(outcome.attackerReport) + "; victim exit " +
               std::to_string(outcome.victimStatus) + ": " + outcome.victimOutput;
    }

    // The scenes where the attacker exchanges the hidden folder for its own, in a shared folder
    // of mode 0777. Once its folder is in place the attacker has done its part: an extraction
    // that no longer takes the hidden folder by its name never moves a file for it to answer.
    static void swappedHiddenFolder(const std::string& scene) {
        int acted = 0;
        std::string missed;
        for (int run = 0; run < kRuns; ++run) {
            const RaceScratch scratch(false);
            const SceneOutcome outcome = runScene(
                scratch, {scene, scratch.shared(), scratch.attackerHome(), kFileCount}, scratch.smallArchive());
            SCOPED_TRACE(described(outcome));
            if (!outcome.attackerDid("swapped")) {
                missed = described(outcome);
                continue;
            }
            ++acted;
            EXPECT_EQ(scratch.changesOutside(), "");
        }
        EXPECT_GT(acted, 0) << "the attacker never got to act: " << missed;
    }
};

// The attacker exchanges the fresh hidden folder for its own (NAME/B with many files and
// vic/.bashrc), has made shared/NAME/B, and moves that into its home on the first file that
// arrives there.
TEST_F(RaceScenes, HiddenFolderSwappedAndAFolderOfTheMergeMovedAway) { swappedHiddenFolder("swap"); }

// A sticky shared folder, nothing swapped: the tar the attacker handed over holds NAME/B with
// many files and vic/.bashrc; the attacker has made shared/NAME/B and moves it into its home
// on the first file that arrives. The archive's vic/.bashrc belongs in shared/vic, as GNU tar
// puts it.
TEST_F(RaceScenes, FolderOfTheMergeMovedAwayInAStickyFolder) {
    fixtures::TempDir made;
    ::chmod(made.path().c_str(), 0755);
    const std::string name = attackerTopName(made.path());
    const fs::path archive = made / "handed-over.tar";
    const auto written = fixtures::python(R"(
import io, sys, tarfile
name, count = sys.argv[2], int(sys.argv[3])
with tarfile.open(sys.argv[1], 'w') as t:
    def add(path, data):
        i = tarfile.TarInfo(path)
        i.size = len(data)
        t.addfile(i, io.BytesIO(data))
    for n in range(count):
        add('%s/B/f%05d' % (name, n), b'f\n')
    add('vic/.bashrc', b"the archive's bashrc\n")
)",
                                          {archive.string(), name, kFileCount});
    ASSERT_EQ(written.status, 0) << written.output;

    int acted = 0;
    std::string missed;
    for (int run = 0; run < kRuns; ++run) {
        const RaceScratch scratch(true);
        const SceneOutcome outcome =
            runScene(scratch, {"tar", scratch.shared(), scratch.attackerHome(), name}, archive);
        SCOPED_TRACE(described(outcome));
        if (!outcome.attackerDid("moved")) {
            missed = described(outcome);
            continue;
        }
        ++acted;
        EXPECT_EQ(scratch.changesOutside(), "");
        EXPECT_EQ(fs::exists(scratch.shared() / "vic/.bashrc") ? fixtures::readFile(scratch.shared() / "vic/.bashrc")
                                                               : "(missing)",
                  "the archive's bashrc\n");
    }
    EXPECT_GT(acted, 0) << "the attacker never got to act: " << missed;
}

// As the swap, but none of the attacker's files can take its place (folders of the same names
// stand in the shared folder), so the clean-up of the hidden folder has them all to remove;
// while it empties NAME/B, the attacker moves that folder into its home.
TEST_F(RaceScenes, FolderMovedAwayWhileTheCleanUpEmptiesIt) { swappedHiddenFolder("cleanup"); }

}  // namespace
}  // namespace hostile
