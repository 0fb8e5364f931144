// An existing archive that a compression writes anew: the handler that opened it also
// writes the new archive, copying the old entries from it.
#pragma once

#include "bit7z/bitfilecompressor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

// What stands where a compression to a file writes: nothing, an archive file, or a set of
// volumes. A path that names a first volume ("x.7z.001") is a set; so is "x.7z" when the
// compression writes volumes and "x.7z.001" exists, and so is a piece cut by GNU split
// ("x.tar.aa", "x.zip.00") when the next piece ("x.tar.ab", "x.zip.01") exists. A plain
// archive "x.7z" beside a set is a file of its own.
enum class Standing { Nothing, File, VolumeSet };
Standing standingAt(const std::string& path, bool writesVolumes);
// Throws BitException "Cannot update the existing archive: ..." unless the compressor may
// update what stands at the path: not with update mode None, not a set of volumes (the engine
// cannot update one), not a format of one entry, not a file the user may not write.
void checkUpdatable(const BitFileCompressor& compressor, const std::string& path, Standing standing);
// The same for an archive written anew from its own entries: not a set of volumes, not a file
// the user may not write.
void checkEditable(const std::string& path);

// The paths of its entries, by index, as the engine gives them.
std::vector<std::wstring> entryPaths(const BitInputArchive& archive);
// Throws BitException "Cannot update the existing archive" when the handler cannot write.
engine::ComPtr<engine::IOutArchive> updaterOf(const BitInputArchive& archive);

}  // namespace bit7z::compress
