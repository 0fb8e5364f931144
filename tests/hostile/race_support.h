// The frame of the race scenes: two unprivileged users, a victim who runs the tool's default
// extraction into a folder shared with an attacker, and the attacker program beside it,
// which moves folders there while the extraction runs. Needs root to take both identities.
#pragma once

#include "fixtures/fixtures.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

inline constexpr uid_t kVictim = 64101;
inline constexpr uid_t kAttacker = 64102;

// scratch/home/vic (the victim's home, with its dot files), scratch/home/att (the
// attacker's), scratch/shared (mode 0777, or 01777 when sticky) and beside them readme.tar,
// an archive of the victim's own choosing, with enough data that the attacker sees the
// hidden folder before the extraction is over.
class RaceScratch {
public:
    explicit RaceScratch(bool sticky);

    fs::path home() const { return dir / "home"; }
    fs::path victimHome() const { return home() / "vic"; }
    fs::path attackerHome() const { return home() / "att"; }
    fs::path shared() const { return dir / "shared"; }
    fs::path file(const std::string& name) const { return dir / name; }
    fs::path smallArchive() const { return dir / "readme.tar"; }

    // The victim's own files as they were made, and the names at each level above them.
    const std::vector<std::pair<std::string, std::string>>& victimFiles() const { return victimFiles_; }
    // What changed outside the shared folder and the attacker's home: the victim's home, the
    // names in home and beside the shared folder. Empty when nothing did.
    std::string changesOutside() const;

private:
    fixtures::TempDir dir;
    std::vector<std::pair<std::string, std::string>> victimFiles_;
    std::vector<std::string> homeNames_;
    std::vector<std::string> topNames_;
};

struct SceneOutcome {
    int victimStatus = -1;
    std::string victimOutput;
    std::vector<std::string> attackerReport;  // its lines, "ready" and "done" left out

    bool attackerDid(const std::string& act) const;
};

// Starts the attacker with these arguments, waits for it to set its scene up, runs
// `arcbridge extract archive shared` as the victim, then collects what the attacker did.
SceneOutcome runScene(const RaceScratch& scratch, const std::vector<std::string>& attackerArgs,
                      const fs::path& archive);

// The top name the attacker's scenes use in this file system (see the attacker's pick),
// found in a probe folder made in scratch and removed.
std::string attackerTopName(const fs::path& scratch);

}  // namespace hostile
