// Compression as operations over a session: a new compressor takes the session's parameters
// and adapters, and each failure is reported by the member's row of the report table.
#pragma once

#include "bit7z/bitfilecompressor.hpp"
#include "interface/BitOutFormat.h"
#include "session/session.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace arcbridge::operations {

void compressToFile(Session& session, const std::vector<std::wstring>& paths, const std::wstring& archive,
                    BitOutFormat format);
void compressToStream(Session& session, const std::vector<std::wstring>& paths, std::ostream& output,
                      BitOutFormat format);
void compressBuffer(Session& session, const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                    BitOutFormat format);
void compressBufferToFile(Session& session, const std::vector<unsigned char>& input, const std::wstring& archive,
                          BitOutFormat format);
void compressFileList(Session& session, const std::vector<std::wstring>& files, const std::wstring& archive,
                      const BitOutFormat& format);
void compressFolder(Session& session, const std::wstring& folder, const std::wstring& archive,
                    const BitOutFormat& format, const std::wstring& filter);
// Null for a format that cannot be created (7 and anything outside 0 to 6).
std::unique_ptr<bit7z::BitFileCompressor> createCompressor(Session& session, BitOutFormat format);

}  // namespace arcbridge::operations
