// Folder attributes held back over several extractions into folders (the batches of one
// interactive extraction) and set once after the last: a folder stored read-only must not keep
// a later batch from writing into it.
#pragma once

#include "bit7z/disk/outputfolder.hpp"

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bit7z::disk {

// The permission bits and times a folder at place gets after every entry in it, while the
// folder there is the one the run made or merged into (made: its identity).
struct FolderFix {
    Place place;
    std::optional<mode_t> mode;
    std::optional<std::array<timespec, 2>> times;
    arcbridge::platform::Identity made;
};

class HeldFolderFixUps {
public:
    // The fixes of one extraction into the folder outDir.
    void add(const std::wstring& outDir, std::vector<FolderFix> fixes);
    // Sets them all, each output folder's deepest first, and forgets them. Best effort: a
    // folder that is gone (an output folder too), or is another one now, keeps nothing and is
    // not made again.
    void apply() noexcept;

private:
    std::vector<std::pair<std::wstring, std::vector<FolderFix>>> held_;
};

// Sets the fixes in folder, deepest first. Returns the place of the first whose folder was
// gone (OutputFolder::setFolderAttributes), made again by none.
std::optional<Place> applyFolderFixes(OutputFolder& folder, std::vector<FolderFix>& fixes);

}  // namespace bit7z::disk
