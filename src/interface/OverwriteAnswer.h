/// @file
/// The question an extraction into a folder asks before an entry replaces an existing file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// The host's answer for one entry whose place holds a file. The "All" answers hold for the
/// rest of the call that asked.
enum class OverwriteAnswer : std::int32_t {
    Replace = 0,  ///< the entry replaces the file
    Skip = 1,  ///< the entry is not written; the file stays
    Rename = 2,  ///< the entry is written as "name (1).ext", "name (2).ext", ...: the first free name
    ReplaceAll = 3,  ///< Replace, and no more questions in this call
    SkipAll = 4,  ///< Skip, and no more questions in this call
    RenameAll = 5,  ///< Rename, and no more questions in this call
    Cancel = 6,  ///< stops the extraction as a false Progress answer does
};

/// Called on the host's thread before an entry would replace an existing file (never for a
/// folder that is merged, nor for a new file), once per such entry.
/// @param entryPath the entry's place below the output folder, "/"-separated.
/// @param existingPath the path of the file that is there.
using OverwriteCallback =
    std::function<OverwriteAnswer(const std::wstring& entryPath, const std::wstring& existingPath)>;
