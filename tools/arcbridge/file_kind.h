// What stands at a path named on the command line. The library reads archives (and the tool
// its password file) as regular files: a folder, a FIFO or a device is caught before, said for
// what it is, rather than reported as a missing or unknown archive or left to block a read.
#pragma once

#include <string>
#include <string_view>

namespace cli {

enum class FileKind { Missing, Regular, Folder, Other };

// Symbolic links followed.
FileKind fileKind(const std::wstring& path);
// Why a path of that kind is no subject ("archive file", "file") to read: "no such archive
// file", "the archive file is a folder", "the archive file is not a regular file"; empty for a
// regular file.
std::string fileProblem(FileKind kind, std::string_view subject);

// Before an archive is read: false, the failure printed as the tool's own checks report it,
// unless it is a regular file.
bool checkArchiveToRead(const std::wstring& archive);
// Before an archive is written: false, the failure printed, when something other than a
// regular file stands at its path (the library would open it as the archive to update).
bool checkArchiveToWrite(const std::wstring& archive);

}  // namespace cli
