// Extraction as operations over a session: into a folder, through the staging folder, into
// memory and streams, and of chosen entries. Each finds its archive (locate), sets up its
// extractor (configure) and reports its failures by its row of the report table.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/bitextractor.hpp"
#include "session/session.h"

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace arcbridge::operations {

// The archive is decoded once, through a hidden folder inside outDir that its entries leave
// only when all of it is sound; without a stored password, one that needs a password is probed
// (tested in full) first. An empty outDir is the desktop.
void extractToFolder(Session& session, std::wstring archive, std::wstring outDir);

// Both stage under commonAppDataFolder() + appFolderName + "/temp/" (mode 0700, never through
// a link) and remove what they staged on every way out; every failure is one report (-1,
// messages::kStagedFailure, the archive).
void extractBZip2(Session& session, bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir);
void extractDmg(Session& session, bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir);
// The plain forms' way into a DMG image: its partition staged as extractDmg stages it, then
// use(image) with session.inFormat the image's format. A staging failure is the same one report
// (false); what use throws passes on, after the staged image is removed.
bool withDmgPartition(Session& session, const std::wstring& archive,
                      const std::function<void(const std::wstring& image)>& use);

// The buffer form probes first; the stream, map and selective forms use the stored password.
void extractToBuffer(Session& session, std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index);
void extractToStream(Session& session, std::wstring archive, std::ostream& output, std::uint32_t index);
void extractToMap(Session& session, std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output);
void extractMatchingToFolder(Session& session, std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                             bit7z::FilterPolicy policy);
void extractMatchingToBuffer(Session& session, std::wstring archive, const std::wstring& pattern,
                             std::vector<unsigned char>& output, bit7z::FilterPolicy policy);
void extractItemsToFolder(Session& session, std::wstring archive, const std::vector<std::uint32_t>& indices,
                          std::wstring outDir);

// An empty folder becomes the desktop (empty when none is known).
void applyDefaultOutputFolder(std::wstring& outDir);

}  // namespace arcbridge::operations
