// The halving over a real damaged archive: every sound entry comes out, each damaged one is
// found, and a stop ends it at once.
#include "host_kit_support.h"

#include "hostkit/damaged_recovery.h"

#include <arcbridge/catalogue/CFileManger.h>

namespace hostkittest {
namespace {

using DamagedRecovery = KitTest;

TEST_F(DamagedRecovery, SoundEntriesComeOutAndTheDamagedAreNamed) {
    writeSample();
    const fs::path archive = sevenZip("s.zip", {"-mx=0"});
    damage(archive, fixtures::readFile(dir / "sample/docs/b.txt"));
    damage(archive, fixtures::readFile(dir / "sample/more/f3.txt"));

    CFileManger catalogue(L"arcbridge-kit-test");
    catalogue.setRunState(true);
    catalogue.Cread(wide(archive), &bit7z::BitFormat::Zip, delegate.get7zLib(), 1, L"");
    const std::uint32_t count = catalogue.getArchiveInfo().itemCount;
    std::vector<std::uint32_t> items(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        items[i] = i;
    }
    int runs = 0;
    const auto run = [&](const std::vector<std::uint32_t>& chosen) {
        ++runs;
        failures.clear();
        delegate.ExtractItems(wide(archive), chosen, wide(dir / "out"));
        hostkit::RunEnd end;
        if (!failures.empty()) {
            end.failure = failures.front();
        }
        return end;
    };
    const hostkit::Recovered recovered = hostkit::recoverSoundEntries(
        items, run, [](std::uint32_t) { return false; }, false);

    std::vector<std::wstring> damagedNames;
    for (const std::uint32_t index : recovered.damaged) {
        damagedNames.push_back(hostkit::shownPath(catalogue.getFileInfoForIndex(index)->fullPath));
    }
    EXPECT_EQ(damagedNames, (std::vector<std::wstring>{L"sample/docs/b.txt", L"sample/more/f3.txt"}));
    EXPECT_TRUE(recovered.otherFailures.empty());
    EXPECT_FALSE(recovered.stopped);
    EXPECT_LT(runs, static_cast<int>(count) * 2);
    for (const char* sound : {"sample/a.txt", "sample/more/f0.txt", "sample/more/f5.txt"}) {
        EXPECT_EQ(fixtures::readFile(dir / "out" / sound), fixtures::readFile(dir / sound)) << sound;
    }
    EXPECT_FALSE(fs::exists(dir / "out/sample/docs/b.txt"));
}

TEST_F(DamagedRecovery, AStopEndsItAfterTheRunStopped) {
    int runs = 0;
    const auto stopping = [&](const std::vector<std::uint32_t>&) {
        ++runs;
        hostkit::RunEnd end;
        end.stopped = true;
        return end;
    };
    const hostkit::Recovered recovered = hostkit::recoverSoundEntries(
        {0, 1, 2, 3}, stopping, [](std::uint32_t) { return false; }, false);
    EXPECT_TRUE(recovered.stopped);
    EXPECT_EQ(runs, 1);
}

// Damage in an encrypted entry reads as a wrong password; once another encrypted entry came out
// whole with the password, it is damage.
TEST_F(DamagedRecovery, RefusalsAreDamageOnceThePasswordOpenedAnotherEntry) {
    const hostkit::Failure refusal{-1, L"Failed to extract the archive", L"/e.7z"};
    const auto refusingOne = [&](const std::vector<std::uint32_t>& chosen) {
        hostkit::RunEnd end;
        if (std::find(chosen.begin(), chosen.end(), 2U) != chosen.end()) {
            end.failure = refusal;
        }
        return end;
    };
    const auto encrypted = [](std::uint32_t) { return true; };
    const hostkit::Recovered confirmed = hostkit::recoverSoundEntries({0, 1, 2, 3}, refusingOne, encrypted, true);
    EXPECT_EQ(confirmed.damaged, std::vector<std::uint32_t>{2});
    EXPECT_TRUE(confirmed.otherFailures.empty());

    const hostkit::Recovered alone = hostkit::recoverSoundEntries({2}, refusingOne, encrypted, true);
    EXPECT_TRUE(alone.damaged.empty());
    ASSERT_EQ(alone.otherFailures.size(), 1U);
    EXPECT_EQ(hostkit::english(hostkit::sentenceFor(alone.otherFailures.front(), true)), "wrong password");
}

}  // namespace
}  // namespace hostkittest
