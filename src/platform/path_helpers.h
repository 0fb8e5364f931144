// Path and text helpers shared by the extraction and catalogue code.
#pragma once

#include "platform/path_parts.h"

#include <string>

// The file-name part of a path without its last extension (see platform/path_parts.h).
using arcbridge::platform::fileBaseName;
// The per-user root under which staged output goes ($XDG_CACHE_HOME, else ~/.cache); always
// ends in "/", and is "/" alone when no home is known.
std::wstring commonAppDataFolder();
// text without the leading and trailing characters that occur in set.
std::wstring trimChars(std::wstring text, std::wstring set);
// Four trimChars passes: space, tab, carriage return, line feed, one kind per pass.
std::wstring trimBlanks(std::wstring text);
