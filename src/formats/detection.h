// Format detection: by signature, by extension, and the one rule that every flow which opens an
// archive follows.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitformat.hpp"
#include "formats/FileTypeMode.h"

#include <string>

namespace arcbridge::formats {

// What CFileManger::getFileType_s answers: the content's signature, the name's extension, or
// both, as mode says. Null when the format is not determined.
const bit7z::BitInFormat* fileType(const std::wstring& path, FileTypeMode mode, bool preferSignature);

// The format the extension names when the name alone decides it (a DMG, an MBR or GPT disk, an
// LZMA stream: their content often starts with another format's signature). Null otherwise.
const bit7z::BitInFormat* formatByNameAlone(const std::wstring& path);

// The content's signature, else the extension: the plain detection. Null when neither names a
// format.
const bit7z::BitInFormat* formatByContent(const std::wstring& path);

// The whole-archive detection of an extraction: a name that decides alone, else the content,
// else the extension. An ISO 9660 image gives Auto, so that the engine tells ISO from UDF
// when it opens it. Null when nothing names a format.
const bit7z::BitInFormat* wholeArchiveFormat(const std::wstring& path);

// The engine's own recognition: the format of the handler that opens the file, trying those
// whose signature matches, then those of the extension, then the rest. Auto for a handler that
// has no descriptor; null when none opens it.
const bit7z::BitInFormat* recognisedByEngine(const bit7z::Bit7zLibrary& engine, const std::wstring& path);

// The one rule by which an archive's format is found, for listing and extraction alike. The
// caller has replaced a later volume by the first. A name that decides alone, else the
// content's signature, else the extension, else the engine's own recognition (not tried when
// engine is null). Null when none of them recognises the file.
const bit7z::BitInFormat* archiveFormat(const std::wstring& path, const bit7z::Bit7zLibrary* engine);

}  // namespace arcbridge::formats
