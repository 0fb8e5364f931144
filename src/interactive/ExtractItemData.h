#pragma once

#include "../interface/export.h"

#include <cstdint>
#include <string>

// What the FileNameEx callback is shown for one entry of an interactive extraction.
struct ARCBRIDGE_API ExtractItemData {
    std::wstring fileName;  // sanitised file name; empty for a folder
    std::wstring filePath;  // sanitised path inside the archive
    bool isDir = false;
    // Never filled by the library: zero.
    std::uint64_t extra1 = 0;
    std::uint64_t extra2 = 0;
    std::uint64_t extra3 = 0;
};
