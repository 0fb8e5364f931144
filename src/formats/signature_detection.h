// Names a file's format from its content.
#pragma once

#include <string>

// The format name that the file's signatures give ("Rar5", "Iso", ...), a name that
// CFileManger::StringToEnum knows; empty when nothing matches or the file cannot be read.
std::wstring detectSignatureName(const std::wstring& path);
