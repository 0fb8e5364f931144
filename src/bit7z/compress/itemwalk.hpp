// Turns the inputs of a compression into new archive entries. The walk goes from each folder's
// descriptor to what it holds, so paths of any length are taken. It follows no link: a
// symbolic link becomes a link entry, as the engine's own tool stores it on Linux, so a link
// cycle cannot make the walk loop. Sockets, pipes and devices are skipped (reading a pipe
// would block forever). A file whose size reads as 0 is read to its end as it is taken, so
// the data of procfs and similar files is stored. Throws BitException when an input cannot be
// read, and when two inputs would give entries of one name.
#pragma once

#include "bit7z/compress/inputitem.hpp"
#include "bit7z/compress/tempname.hpp"

#include <optional>
#include <string>
#include <vector>

namespace bit7z::compress {

// How the inputs of collectPaths are named and read.
struct InputNaming {
    // An input given relative keeps its path as given, as tar and the engine's own tool store
    // it ("proj/src/a.c"), less its "." components and all up to its last ".." component, as
    // tar drops them ("./a" and "x/../a" give "a"); an absolute one is stored relative to "/".
    // Otherwise an input is named by its last component.
    bool keepPaths = false;
    // The folder that relative inputs are read from, as tar -C names it; empty for the
    // current folder.
    std::string folder;
    // Left out with everything below them: the inputs and walked entries whose "/"-separated
    // path in the archive (or the path of a folder above it) matches one of these patterns.
    std::vector<std::wstring> exclusions;
};

// The entry path that keepPaths gives an input path, "/"-separated:
//   "proj/src/a.c" => "proj/src/a.c"   "./a//b/" => "a/b"   "/etc/hosts" => "etc/hosts"
//   "x/../y" => "y"   "." and "../.." => "" (the contents go to the top)
std::wstring keptEntryPath(const std::string& path);

// What the walk leaves out: the archive being written (by its name in its folder, and as the
// file it is, whatever the path that leads to it), the volumes of its set, and the temporary
// files it is written under, a killed run's leftovers included, which the write removes.
struct OwnOutput {
    FileId folder;
    std::string archiveName;
    TempNames temporaries;
    std::size_t nameMax;
    bool volumes;
    std::optional<FileId> archive;

    bool isOwn(FileId folderId, const std::string& name, FileId fileId) const;

private:
    bool isOwnVolume(const std::string& name) const;
};
OwnOutput ownOutputOf(const std::string& archivePath, bool volumes);

// A file becomes one entry named by its file name; a folder an entry named by its own name
// with everything under it; naming may keep the paths and leave entries out.
std::vector<InputItem> collectPaths(const std::vector<std::wstring>& paths, const InputNaming& naming,
                                    const OwnOutput* own);
// Only what is not a folder, each named by its file name. Throws BitException (EISDIR) naming
// the first folder in the list, so that nothing is written without it.
std::vector<InputItem> collectFiles(const std::vector<std::wstring>& files, const OwnOutput* own);
// Every non-folder under the folder whose file name matches the filter, named by its path
// relative to the folder, and the folders below it, with their modes and times, that the
// filter matches or that hold something taken ("*": every folder, empty ones included).
std::vector<InputItem> collectMatching(const std::wstring& folder, const std::wstring& filter, const OwnOutput* own);

// For the formats with hard-link entries (tar): each later name of a file already taken
// becomes a link to the first, without data of its own, as GNU tar stores them.
void markHardLinks(std::vector<InputItem>& items);

// For the formats that hold one file's data, which have no link entries: each link becomes the
// regular file it leads to, under the link's name, as gzip takes a link it is told to
// compress. Throws BitException for a link that leads nowhere or to anything else.
void followLinks(std::vector<InputItem>& items);

}  // namespace bit7z::compress
