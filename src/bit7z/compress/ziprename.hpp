// Renaming in a zip by rewriting its headers, not through the engine: the engine's zip writer
// rebuilds the headers of a renamed entry, dropping the data-descriptor flag (from which
// Info-ZIP takes the password check byte of a ZipCrypto entry, so the right password then
// fails) and the UT and ux extra fields (times, owner). Here every byte is copied but the
// renamed entries' names in their local and central headers; the offsets that move are set
// anew, and an Info-ZIP Unicode Path field, which would name the old path, is dropped from a
// renamed entry.
#pragma once

#include "bit7z/compress/editplan.hpp"
#include "bit7z/compress/rawcopy.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <functional>
#include <string>
#include <vector>

namespace bit7z::compress {

// Writes the zip at archive with the renaming's plan (one entry a central directory record, in
// its order) to output. Throws BitException for what it does not rewrite (a set of disks, an
// archive whose offsets do not match where its parts stand) and for damaged headers.
// reports are told the bytes written and each entry written; when one answers false the
// writing stops with "Operation aborted".
void writeRenamedZip(const std::string& archive, const std::vector<KeptEntry>& plan,
                     engine::ISequentialOutStream& output, const RawReports& reports);

}  // namespace bit7z::compress
