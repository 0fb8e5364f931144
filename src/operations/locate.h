// Where an operation finds its archive: the first volume of a split set, then the format, by
// detection with the engine's own recognition as the last resort. Every operation that opens
// an archive by path goes through here.
#pragma once

#include "bit7z/bitformat.hpp"
#include "session/session.h"

#include <string>

namespace arcbridge::operations {

// How the format is detected. WholeArchive names a few formats by extension alone (their
// content often starts with another format's signature) and opens Iso images as Auto (they may
// carry UDF as well, which the engine tells apart); Plain is signature, then extension.
enum class Detection { WholeArchive, Plain };

// Whether the engine's own recognition is asked when detection names nothing.
enum class EngineFallback { Yes, No };

struct Located {
    // The path worked on and reported: a later volume of a split set is worked on through its
    // first volume.
    std::wstring archive;
    // True when archive is the first volume of a split set (the path given, or the one put in
    // its place).
    bool splitVolume = false;
    // Null when no format was found.
    const bit7z::BitInFormat* format = nullptr;
};

// The first volume of the split set that archive (a path with a numbered extension) belongs
// to, when it exists; empty otherwise. "a.7z.003" gives "a.7z.001", "a.7z.001" itself.
std::wstring firstVolume(const std::wstring& archive);

// The format of the file at path by detection alone; null when none is found.
const bit7z::BitInFormat* detectFormat(const std::wstring& path, Detection detection);

// Whether path, named a DMG image by the whole-archive detection, opens as one (the plain
// detection cannot tell: its partition's own signature comes first, and a file of another
// format under that name keeps what its content says). The plain forms read such an image's
// staged partition, as Extract does.
bool isDiskImage(const Session& session, const std::wstring& path);

// detectFormat, kept in session.inFormat as well.
const bit7z::BitInFormat* detectInto(Session& session, const std::wstring& path, Detection detection);

// First volume, then format. The format is kept in session.inFormat as well. Nothing is
// reported: an operation that finds no format reports it (reportUnsupportedFormat).
Located locate(Session& session, std::wstring archive, Detection detection, EngineFallback fallback);

// Code -2, messages::kUnsupportedFormat, the archive path.
void reportUnsupportedFormat(Session& session, const std::wstring& archive);

}  // namespace arcbridge::operations
