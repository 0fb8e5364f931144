// The test an edited archive passes before it takes the old one's place: the engine's writers
// can report success on an archive that no reader opens (a wim name past what its header
// holds) or that lacks entries, and the old archive must then stay as it was.
#pragma once

#include "bit7z/bitinputarchive.hpp"
#include "bit7z/compress/editplan.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

// Throws BitException unless the file written opens as the old archive's format and holds
// the planned entries by count and path; with testData its data is decoded too, for what the
// engine packed anew (a solid block that lost an entry).
void checkEdited(const BitInputArchive& old, const std::vector<KeptEntry>& plan, const std::string& written,
                 const std::wstring& password, bool testData);

// Whether the engine must pack anew what the plan keeps: a 7z block (solid) that loses some
// of its entries and keeps others.
bool repacksBlocks(const BitInputArchive& old, const std::vector<KeptEntry>& plan);

}  // namespace bit7z::compress
