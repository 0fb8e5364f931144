// extract --auto-folder: where an archive goes so that its entries never spill among other
// files, as "Extract Here" of the desktop archivers decides it.
#pragma once

#include "host_session.h"

#include <string>

namespace cli {

// The folder name an archive's entries go into: its file name without the archive extension,
// both of a compressed tar ("p.tar.gz" gives "p"); "p" alone when nothing is left.
//   "dir/photos.zip" => "photos"      "p.tar.gz" => "p"      ".zip" => ".zip"
std::wstring folderNameFor(const std::wstring& archiveName);

// Reads the archive's listing: an archive of one top folder or one file leaves outDir as it is;
// any other gets a new folder in outDir named after it ("name (1)", "name (2)" ... when that
// name is taken), made now, and outDir becomes it. Returns 0, or the exit status of a failure,
// printed.
int chooseAutoFolder(HostSession& host, const std::wstring& archive, const std::wstring& archiveName,
                     std::wstring& outDir);

}  // namespace cli
