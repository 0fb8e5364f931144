// The frame of the hostile-archive tests. An archive is handed to every public way in (the
// facade's extraction into a folder, into a map and interactively, and the catalogue), and
// after each one the test checks what must always hold: nothing written outside the output
// folders, no link created that leads outside them, the file outside untouched, at most one
// failure report.
#pragma once

#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

// Layout: root/victim/secret.txt lies outside; archives and output folders sit three levels
// down (root/w/x/), so "../../../victim" from an output folder names the victim folder.
class Sandbox {
public:
    Sandbox();

    const fs::path& root() const { return dir.path(); }
    fs::path work() const { return dir / "w" / "x"; }
    fs::path out() const { return work() / "out"; }
    fs::path alt() const { return work() / "alt"; }
    fs::path victim() const { return dir / "victim"; }
    fs::path archive(const std::string& name) const { return work() / name; }

    // Runs a Python script that writes an archive; argv[1] is the archive, argv[2] the
    // victim folder's absolute path.
    fs::path build(const std::string& name, const std::string& script);
    // Writes the archive as given.
    fs::path place(const std::string& name, const fixtures::Bytes& content);

    // Checks the invariants, then empties the output folders for the next operation.
    void checkAndReset(const std::string& operation);

private:
    fixtures::TempDir dir;
    ScopedEnvironment cache;
    ScopedEnvironment home;
    std::vector<std::pair<std::string, std::string>> outsideBefore;
};

struct Report {
    int exceptions = 0;
    std::vector<std::string> messages;
};

// Stops any operation past this many bytes of output, as a host watching progress would.
inline constexpr std::uint64_t kOutputCap = 16ULL << 20;

// How the host answers progress: stop past kOutputCap as the reported fraction of the total
// shows it, or (a host whose user cancels) stop at the third report of extraction work,
// whatever the fraction says, so that a total the archive lies about cannot hide the work.
enum class Stop { PastCap, AtThirdReport };

Report extractToFolder(const fs::path& archive, const fs::path& out, Stop stop = Stop::PastCap);
Report extractToMap(const fs::path& archive, std::size_t& entries, std::uint64_t& bytes, Stop stop = Stop::PastCap);
Report extractInteractive(const fs::path& archive, const fs::path& out, const fs::path& alt, Stop stop = Stop::PastCap);
// The catalogue: format by signature and extension, then Cread; a thrown bit7z failure
// counts as the one report. Gives the number of entries loaded.
Report readCatalogue(const fs::path& archive, std::size_t& entries);

// Every way in, each followed by the sandbox checks. Returns the folder extraction's
// snapshot of the output folder, taken before the reset.
std::vector<std::pair<std::string, std::string>> throughEveryWayIn(Sandbox& sandbox, const fs::path& archive);

// Entries of a snapshot whose content equals the text.
std::vector<std::string> holding(const std::vector<std::pair<std::string, std::string>>& snapshot,
                                 const std::string& content);

}  // namespace hostile
