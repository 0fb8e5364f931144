// The folders a run makes for itself inside a folder that others may write into (the hidden
// folder of a checked extraction in the output folder, the folder of standard input's link in
// the temporary folder), and the one rule by which a later run tells and removes those that a
// run which no longer runs left behind. Everything goes through descriptors: the folder is
// made with mkdirat, opened once without following a link, and held for its whole life, so
// renaming it or putting another in its place changes nothing of what goes into or out of it.
#pragma once

#include "platform/descriptor.h"
#include "platform/folder_chain.h"

#include <string>

namespace arcbridge::platform {

// A private folder: its name in its parent, its descriptor (held for its life), its identity.
struct PrivateFolder {
    std::string name;
    Descriptor folder;
    Identity identity;
};

// Makes a folder named prefix and a random part in parent that only its owner may enter,
// opens it, locks it (the lock tells a live run's folder) and marks it with an extended
// attribute naming that very folder (which a folder renamed to the shape lacks). Returns 0 and
// sets made; ESTALE when what stands under the name is not the user's (someone put a folder
// there between the two calls); else the errno of the failure.
//   makePrivateFolder(out, ".arcbridge-", made)  => 0, made.name ".arcbridge-q3ZbT0aK"
int makePrivateFolder(int parent, const std::string& prefix, PrivateFolder& made) noexcept;
// Whether the name of folder in parent still holds that very folder.
bool holdsPrivateFolder(int parent, const PrivateFolder& folder) noexcept;
// Empties folder through its descriptor and removes it from parent, only while its name still
// holds it. Returns 0; ESTALE when someone else moved or replaced it, or a folder inside it
// (then nothing further is removed); or the errno of a removal that failed.
int removePrivateFolder(int parent, const PrivateFolder& folder) noexcept;
// Removes the folders of parent named prefix and a random part that a run which no longer runs
// left behind: the user's own, mode 0700, bearing the mark for itself, unchanged for a minute
// and locked by no process. The folder named own stays. Best effort: where the file system
// keeps no extended attributes, nothing is removed.
void removeAbandonedFolders(int parent, const std::string& prefix, const std::string& own) noexcept;

}  // namespace arcbridge::platform
