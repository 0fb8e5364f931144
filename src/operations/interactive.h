// The interactive extraction and the password checks it relies on, as operations over a
// session.
#pragma once

#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"
#include "session/session.h"

#include <cstdint>
#include <string>

namespace arcbridge::operations {

// The host is shown every entry and decides whether and where it goes; the entries are then
// extracted in up to three batches, with one progress range over all.
void extractInteractively(Session& session, std::wstring archive, std::wstring outDir, const std::wstring& altDir);

// Opens the archive's listing, asking the host (with true and password) when the engine needs
// a password. Throws bit7z::BitException when it does not open.
void checkHeadPassword(Session& session, std::wstring archive, const bit7z::BitInFormat* format,
                       const std::wstring& password);
// checkHeadPassword until the listing opens, showing the host its rejected answer each time;
// false after one report when it does not open or the host gives no password.
bool loopCheckHeadPassword(Session& session, std::wstring archive, const bit7z::BitInFormat* format,
                           std::wstring password);

// Extracts the entry at index into dest, asking the host for the password (with previous) and
// again after each failure until it works or the host answers empty. entryPath: the entry's
// "\"-separated path in the archive, which locates a partly written file to remove after a
// failure.
bool extractEntryWithPassword(Session& session, bit7z::BitExtractor* extractor, const std::wstring& archive,
                              std::uint32_t index, std::wstring dest, std::wstring previous,
                              const std::wstring& entryPath);

// Extracts the entry at index and gives the file written for it (entryPath: its "\"-separated
// path in the archive) the name finalName in folder, replacing a file of that name; no other
// file of folder is touched. An entry that is not written changes nothing. Throws
// BitException when the extraction fails or the name cannot be given.
void extractItemAs(Session& session, bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                   std::wstring folder, const std::wstring& entryPath, const std::wstring& finalName);

}  // namespace arcbridge::operations
