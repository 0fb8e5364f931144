// The working state of one interactive extraction, shared by the run itself and the handling
// of each entry's decision.
#pragma once

#include "bit7z/bitextractor.hpp"
#include "session/progress_meter.h"
#include "session/session.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arcbridge::operations {

struct InteractiveRun {
    bit7z::BitExtractor& extractor;
    std::wstring archive;
    std::wstring outDir;
    std::wstring altDir;
    // Entry indices by batch: the first and the last go into altDir, the middle one into outDir.
    std::array<std::vector<std::uint32_t>, 3> stages;

    std::vector<std::uint32_t>& batch(Batch which) { return stages[static_cast<std::size_t>(which)]; }
};

// The host's answer for one entry (the FileNameEx callback's result). Any other value sends
// the entry to the output folder's batch, as OutputFolder does, but an encrypted entry that is
// extracted at once goes into the other folder then.
enum class Decision : std::int32_t {
    Skip = 0,
    OtherFolderFirst = 1,
    OtherFolderLast = 2,
    OutputFolder = 3,
};

// One entry as the preparatory pass saw it, besides the record the host was shown.
struct EntryChoice {
    std::uint32_t index = 0;
    bool encrypted = false;
    // The .tgz entry: given finalName in place of the name the engine writes it under.
    bool marked = false;
    std::wstring path;  // as the engine lists it, "\"-separated
    std::wstring finalName;
};

// Acts on the host's decision for one entry. False when the run must stop.
bool ApplyDecision(Session& handle, InteractiveRun& run, const EntryChoice& entry, std::int32_t answer);

// False, after reporting "no output folder" (code -1, the archive), when folder is empty:
// an empty folder would hand the engine a relative path and write into the working folder.
bool RequireOutputFolder(Session& handle, const InteractiveRun& run, const std::wstring& folder);

}  // namespace arcbridge::operations
