// An opened engine archive whose item names are reported decoded: every reader of names (the
// listing, the extraction targets, the file callback) asks this object as it would the engine.
//
// One encoding serves the whole archive. Names the engine read from a Unicode form (zip's UTF-8
// flag and Unicode Path field, tar's pax path, the formats of Unicode names) pass as the engine
// gives them. Every other stored name is decoded with the host's encoding when it names one;
// without one, the names of the formats from systems with legacy code pages (zip, lha, arj, cab,
// rar before version 5) are decoded with the encoding detected over all of them, unless they are
// all UTF-8, and those of the other formats and of zip entries made on Unix keep their bytes (in
// the escape range of platform/utf8.h), as GNU tar, bsdtar and unzip keep them.
//
// "" separates folders only in the names of entries made on DOS or Windows (entryorigin.hpp);
// elsewhere it is a character of the name, reported as kBackslashInName.
#pragma once

#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <string>

namespace bit7z::names {

// Throws BitException "Unknown name encoding: X" for a name iconv does not know; the empty name
// (automatic) passes.
void checkNameEncoding(const std::wstring& encoding);

// hostEncoding: the handler's name encoding as it is when the archive opens (checked here), which
// serves for as long as it stays open. openedFrom, the stream a zip was opened from (null for
// an archive read out of another), gives its whole comment, which the engine cuts at a NUL
// byte.
engine::ComPtr<engine::IInArchive> withDecodedNames(engine::ComPtr<engine::IInArchive> archive, std::uint8_t formatId,
                                                    const std::wstring& hostEncoding, engine::IInStream* openedFrom);

// The encoding the archive's names were decoded with: "UTF-8" while no stored name needed one.
std::wstring usedNameEncoding(engine::IInArchive& archive);

// The target of a link that the entry holds as its data (zip, 7z made on Unix), decoded as the
// archive's names are; UTF-8, bytes kept in it as they are.
std::string decodedLinkData(engine::IInArchive& archive, std::uint32_t index, const std::string& bytes);

// The entry's path as the engine reads it, before decoding and before "\" is taken for a
// separator: two entries whose stored paths differ are two names even where decoding makes
// them one path.
std::wstring storedPath(engine::IInArchive& archive, std::uint32_t index);

}  // namespace bit7z::names
