// An existing archive that a compression writes anew: the handler that opened it also
// writes the new archive, copying the old entries from it.
#pragma once

#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

// The paths of its entries, by index, as the engine gives them.
std::vector<std::wstring> entryPaths(const BitInputArchive& archive);
// Throws BitException "Cannot update the existing archive" when the handler cannot write.
engine::ComPtr<engine::IOutArchive> updaterOf(const BitInputArchive& archive);

}  // namespace bit7z::compress
