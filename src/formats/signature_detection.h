// Names a file's format from its content.
#pragma once

#include <string>

// The format name that the file's signatures give ("Rar5", "Iso", ...), a name that
// CFileManger::StringToEnum knows; empty when nothing matches or the file cannot be read. A first
// volume (a path ending in ".001") that gives nothing alone is read joined with the volumes
// that follow it.
std::wstring detectSignatureName(const std::wstring& path);
