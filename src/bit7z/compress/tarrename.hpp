// Renaming in a tar by rewriting its headers, not through the engine: the engine's tar writer
// rebuilds each renamed entry from the few fields it knows, so it drops owners past seven
// octal digits and names past 32 bytes, pax times and records, and the target of a hard link
// (which it also leaves naming the old path). Here every byte of the archive is copied but
// the names: each renamed member's path, and the target of each hard link that names a
// renamed path, are written where the member kept them (the ustar fields, a GNU long-name
// record, a pax record), and a pax record or long-name record is added where a new path no
// longer fits the fields.
#pragma once

#include "bit7z/compress/editplan.hpp"
#include "bit7z/compress/rawcopy.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bit7z::compress {

// Writes the tar at archive, with the plan of a renaming (one entry a member, in the order of
// the members, as planRenaming makes it for the entry at index), to output. newPath: the
// renamed entry's new path ("/"-separated, without a trailing "/"). Throws BitException when
// the archive's headers cannot be read whole (a bad checksum, a cut header) or hold other
// members than the plan. reports are told the bytes written and each member written; when one
// answers false the writing stops with "Operation aborted".
void writeRenamedTar(const std::string& archive, const std::vector<KeptEntry>& plan, std::uint32_t index,
                     const std::wstring& newPath, engine::ISequentialOutStream& output, const RawReports& reports);

}  // namespace bit7z::compress
