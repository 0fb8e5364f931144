// The archive queries as operations over a session. They install no callbacks and catch
// nothing: failures reach the host as thrown.
#pragma once

#include "bit7z/bitarchivereader.hpp"
#include "interface/BitOutFormat.h"
#include "session/session.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arcbridge::operations {

// Null outside 0 to 7; otherwise the archive is opened at once and throws when it cannot be.
std::unique_ptr<bit7z::BitArchiveReader> createReader(Session& session, const std::wstring& path, BitOutFormat format);
std::uint64_t archiveSize(Session& session, std::wstring archive, const BitOutFormat& format);
void largestFileInfo(Session& session, std::wstring archive, const BitOutFormat& format, std::wstring& name,
                     std::uint32_t& index);
void extractLift(Session& session, std::wstring archive, std::wstring outDir, const BitOutFormat& format);

}  // namespace arcbridge::operations
