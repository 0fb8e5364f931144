// Entry names and paths made valid as file names before the host is shown them.
#pragma once

#include "bit7z/bitarchiveitem.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "interactive/ExtractItemData.h"

#include <string>

// Fills record.fileName and record.filePath for one entry of the reader's archive.
void MakeEntryNames(const bit7z::BitArchiveReader& reader, const bit7z::BitArchiveItem& entry, ExtractItemData& record);
// The sanitised "\"-separated path; name receives the sanitised file name.
std::wstring SanitizeEntryPath(const std::wstring& path, std::wstring& name);
