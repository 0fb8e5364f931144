// Which file and which format a catalogue is read as, by the library's one rule, which
// extraction follows too, so that what a host lists is what extracting writes: a later volume
// of a split set is read through its first, and the first volume gives the format of the
// archive its set holds.
#pragma once

#include "hostkit/failure_messages.h"

#include <arcbridge/bit7z/bit7zlibrary.hpp>
#include <arcbridge/bit7z/bitformat.hpp>

#include <string>

namespace hostkit {

// A later volume of a split set ("name.002", ...) gives its first volume when that exists;
// any other path is given back.
//   "set.7z.003" => "set.7z.001" (when it exists)     "a.zip" => "a.zip"
std::wstring firstVolume(const std::wstring& archive);

// The format to read archive as, by the library's detection rule (the engine's recognition
// through library is its last step). Null when no format reads the file: the host reports
// notAnArchive then.
const bit7z::BitInFormat* catalogueFormat(const std::wstring& archive, bit7z::Bit7zLibrary* library);

// The report of a file that no format reads, as the library makes it.
Failure notAnArchive(const std::wstring& archive);

}  // namespace hostkit
