// File services in the form the Windows calls of the archive flows had, done the POSIX way.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace arcbridge::platform {

// Status queries; never throw.
bool pathExists(const std::wstring& path) noexcept;
bool isDirectory(const std::wstring& path) noexcept;

// Moves a file, failing when the target exists (renameat2 with RENAME_NOREPLACE; across file
// systems a copy that refuses an existing target, then removal of the source). Returns 0 or
// the errno of the failure; on failure nothing has changed.
int moveNoReplace(const std::wstring& from, const std::wstring& to) noexcept;
// Copies a regular file, replacing the target (a link at the target is replaced, never
// followed). True on success.
bool copyReplacing(const std::wstring& from, const std::wstring& to) noexcept;
// Copies the regular file name of the folder fromFolder into the folder toFolder under the
// same name, replacing a file or link there (never following it), with its permissions and
// times. Returns 0 or the errno of the failure (EISDIR when a folder holds the place, EINVAL
// when the source is not a regular file: a FIFO is never opened for a copy); a failed copy
// leaves no partial file.
int copyFileAt(int fromFolder, const std::string& name, int toFolder) noexcept;
// The same under another name in toFolder; made, when given, gets the copy's device and inode
// (from its descriptor, so that a caller can know that very file again).
int copyFileAt(int fromFolder, const std::string& name, int toFolder, const std::string& toName,
               struct stat* made = nullptr) noexcept;
// Removes a file that is not a folder. True when it was removed.
bool removeFile(const std::wstring& path) noexcept;
// Empties an open folder through descriptors opened below it (FolderChain), never leaving it:
// files and links are unlinked (never followed), folders emptied and removed. Best effort:
// what cannot be removed stays. Returns 0, or ESTALE when a folder inside was moved or
// replaced by someone else meanwhile: the work stops there and removes nothing further.
int emptyFolder(int folder) noexcept;
// Removes a folder with everything in it (emptyFolder, then the folder itself when that
// succeeded); a link at path is removed, never followed.
void removeTree(const std::wstring& path) noexcept;
// The names in an open folder, without "." and ".."; nothing (errno set) when it cannot be
// read.
std::optional<std::vector<std::string>> folderNames(int folder);

}  // namespace arcbridge::platform
