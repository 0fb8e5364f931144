/// @file
#pragma once

#include "../interface/export.h"

#include <cstdint>
#include <string>

/// What the FileNameEx callback is shown for one entry of an interactive extraction. The
/// names are made valid as Windows file names: forbidden characters become "_", the file name
/// is trimmed of blanks, and one holding a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9) as
/// a whole word gets a leading "_".
struct ARCBRIDGE_API ExtractItemData {
    std::wstring fileName;  ///< sanitised file name; empty for a folder
    std::wstring filePath;  ///< sanitised path inside the archive, separated by backslashes
    bool isDir = false;  ///< true for a folder entry
    /// Never filled by the library: zero.
    std::uint64_t extra1 = 0;
    std::uint64_t extra2 = 0;
    std::uint64_t extra3 = 0;
};
