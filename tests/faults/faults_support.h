// The frame of the fault tests: a facade whose failure reports are counted, and archives
// made by the engine's own tool.
#pragma once

#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

inline std::wstring w(const fs::path& path) { return fixtures::wide(path.string()); }

class Host {
public:
    Host();

    Bit7zDelegate facade;
    std::vector<std::string> reports;  // "code:message"
    std::function<bool(double)> onProgress = [](double) { return true; };

    // "n reports" with the first one's text, for a message.
    std::string summary() const;
    // The number of reports as text, for a child to send back.
    std::string reportCount() const { return std::to_string(reports.size()); }
};

// A child paused in the middle of an update (append) of the 7z archive with the input, at its
// third progress report, its temporary file written in part; killed (SIGKILL) at kill() or at
// the end of this object.
class PausedUpdate {
public:
    PausedUpdate(const fs::path& archive, const fs::path& input);
    // Any operation that writes an archive, paused the same way.
    explicit PausedUpdate(const std::function<void(Host&)>& operation);
    PausedUpdate(const PausedUpdate&) = delete;
    PausedUpdate& operator=(const PausedUpdate&) = delete;
    ~PausedUpdate() { kill(); }

    // False when the update ended before its third progress report.
    bool paused() const { return paused_; }
    void kill();

private:
    int child_ = -1;
    bool paused_ = false;
};

// A folder of the named files (text of the given sizes) made into an archive by the engine's
// tool; gives the archive.
fs::path toolArchive(const fs::path& work, const std::string& name,
                     const std::vector<std::pair<std::string, std::size_t>>& files,
                     const std::vector<std::string>& options = {});

// Every regular file under the folder, by relative path, with its size.
std::vector<std::pair<std::string, std::uintmax_t>> filesUnder(const fs::path& folder);

}  // namespace faults
