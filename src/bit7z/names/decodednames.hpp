// An opened engine archive whose item names are reported decoded: every reader of names (the
// listing, the extraction targets, the file callback) asks this object as it would the engine.
//
// One encoding serves the whole archive. Names the engine read from a Unicode form, and
// archives whose stored names are all UTF-8, pass as the engine gives them. Otherwise every
// stored name is decoded with the host's encoding; without one, the names of the formats from
// systems with legacy code pages (zip, lha, arj, cab, rar before version 5) are decoded with the
// encoding detected over all of them, and those of the other formats keep their bytes (in the
// escape range of platform/utf8.h), as GNU tar and bsdtar keep them.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <string>

namespace bit7z::names {

// Throws BitException "Unknown name encoding: X" for a name iconv does not know; the empty name
// (automatic) passes.
void checkNameEncoding(const std::wstring& encoding);

// The host's setting is the handler's name encoding as it is when names are read (an extractor
// gets it after the archive is opened); the handler must outlive the archive.
engine::ComPtr<engine::IInArchive> withDecodedNames(engine::ComPtr<engine::IInArchive> archive, std::uint8_t formatId,
                                                    const BitAbstractArchiveHandler& handler);

// The encoding the archive's names were decoded with: "UTF-8" while no stored name needed one.
std::wstring usedNameEncoding(engine::IInArchive& archive);

}  // namespace bit7z::names
