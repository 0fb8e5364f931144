// Path and text helpers shared by the extraction and catalogue code.
#pragma once

#include "platform/path_parts.h"

#include <string>

// The file-name part of a path without its last extension (see platform/path_parts.h).
using arcbridge::platform::fileBaseName;
// The file an extraction into folder (ending in "/") writes for an entry of archive, by the
// wrapper's rules: the entry's path made safe, or, for an entry without a path, the archive's
// name without its last extension. Empty when nothing is written for it.
//   "/out/", "sub\notes.txt", "/a/b.tgz"   => "/out/sub/notes.txt"
//   "/out/", "notes:v2.txt", "/a/b.tgz"     => "/out/notes:v2.txt"
//   "/out/", "", "/a/notes.txt.bz2"         => "/out/notes.txt"
//   "/out/", "", "/a/.bz2"                  => "/out/.bz2"
//   "/out/", "..\..", "/a/b.tar"            => ""
std::wstring writtenFile(const std::wstring& folder, const std::wstring& entryPath, const std::wstring& archive);
// The per-user root under which staged output goes ($XDG_CACHE_HOME, else ~/.cache); always
// ends in "/", and is "/" alone when no home is known.
std::wstring commonAppDataFolder();
// text without the leading and trailing characters that occur in set.
std::wstring trimChars(std::wstring text, std::wstring set);
// Four trimChars passes: space, tab, carriage return, line feed, one kind per pass.
std::wstring trimBlanks(std::wstring text);
