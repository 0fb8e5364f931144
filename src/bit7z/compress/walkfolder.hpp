// The folders of a compression's walk, each held by its parent and its name, so that what lies
// in them is opened relative to a descriptor of the folder: no path grows past PATH_MAX, and no
// folder on the way is entered through a symbolic link that took its place after the walk.
#pragma once

#include "platform/descriptor.h"
#include "platform/folder_chain.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bit7z::compress {

// A file or folder as the walk found it: its device and inode.
using FileId = arcbridge::platform::Identity;

struct WalkFolder {
    // Null for a folder named by the caller: name is then its path, taken as the caller gave it.
    std::shared_ptr<const WalkFolder> parent;
    std::string name;
    std::string shownPath;  // the whole path, for messages
    FileId id;  // as the walk found it; a folder opened later must still be that one
};

// Opens walk folders, keeping the last few open: a walk and a compression go through a folder's
// entries one after the other, so each folder is opened about once.
class FolderOpener {
public:
    // A descriptor of the folder, valid until the next call; throws BitException naming the
    // folder when it cannot be opened or is no longer the folder the walk found.
    int open(const std::shared_ptr<const WalkFolder>& folder);

private:
    struct Held {
        std::shared_ptr<const WalkFolder> folder;
        arcbridge::platform::Descriptor fd;
    };
    static constexpr std::size_t kHeld = 16;

    std::vector<Held> held_;
};

// The reason for the file or folder that is not the one the walk found there.
constexpr const char* kChangedAsRead = "it changed as we read it";

}  // namespace bit7z::compress
