// Edits and tests of an existing archive as operations over a session. Each finds the archive
// as an extraction does (first volume, detection), asks for a password as an extraction does,
// and reports a failure once, with the archive path, and gives false.
#pragma once

#include "session/session.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arcbridge::operations {

// True when the archive was written anew (tested sound); false after one report.
bool deleteItems(Session& session, std::wstring archive, const std::vector<std::uint32_t>& indices);
bool renameItem(Session& session, std::wstring archive, std::uint32_t index, const std::wstring& newPath);
bool testArchive(Session& session, std::wstring archive);

}  // namespace arcbridge::operations
