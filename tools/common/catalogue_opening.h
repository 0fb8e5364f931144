// Which file and which format a catalogue is read as, by the rule extraction follows, so that
// what a host lists is what extracting writes: a later volume of a split set is read through
// its first; the content's signature decides (numbered volumes give the split set, read as its
// contents), else the name's extension, else the engine's own recognition.
#pragma once

#include "hostkit/failure_messages.h"

#include <arcbridge/bit7z/bitformat.hpp>

#include <string>

namespace hostkit {

// A later volume of a split set ("name.002", ...) gives its first volume when that exists;
// any other path is given back.
//   "set.7z.003" => "set.7z.001" (when it exists)     "a.zip" => "a.zip"
std::wstring firstVolume(const std::wstring& archive);

// The format to read archive as; bit7z::BitFormat::Auto when neither its content nor its name
// tells, which leaves it to the engine to recognise.
const bit7z::BitInFormat* catalogueFormat(const std::wstring& archive);
// Whether format leaves the recognition to the engine: a read that fails then means the file
// is no archive any handler reads.
bool leftToEngine(const bit7z::BitInFormat* format);

// The report of a file that no format reads, as the library makes it.
Failure notAnArchive(const std::wstring& archive);

}  // namespace hostkit
