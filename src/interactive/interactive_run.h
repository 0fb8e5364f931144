// The working state of one interactive extraction, shared by the run itself and the handling
// of each entry's decision.
#pragma once

#include "bit7z/bitextractor.hpp"
#include "handle/FileBit7zHandle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct InteractiveRun {
    bit7z::BitExtractor& extractor;
    std::wstring archive;
    std::wstring outDir;
    std::wstring altDir;
    // Entry indices by stage: 0 and 2 go into altDir, 1 into outDir.
    std::array<std::vector<std::uint32_t>, 3> stages;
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
bool ApplyDecision(FileBit7zHandle& handle, InteractiveRun& run, const EntryChoice& entry, std::int32_t decision);

// False, after reporting "no output folder" (code -1, the archive), when folder is empty:
// an empty folder would hand the engine a relative path and write into the working folder.
bool RequireOutputFolder(FileBit7zHandle& handle, const InteractiveRun& run, const std::wstring& folder);
