// The folders from a top one down to the one being worked on, each found again only through
// descriptors: never through ".." and never by a path string, so a folder that someone else
// moves while the chain is inside it cannot lead the work anywhere else.
#pragma once

#include "platform/descriptor.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace arcbridge::platform {

// The device and inode of an open file, or of a name in a folder (not following a link).
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

// False (errno set) when the descriptor cannot be examined.
bool identityOf(int fd, Identity& identity) noexcept;
// False (errno set) when the name is missing or cannot be examined.
bool identityAt(int folder, const std::string& name, Identity& identity) noexcept;

class FolderChain {
public:
    // The chain holds top alone; throws nothing, an invalid descriptor gives a chain whose
    // current() is invalid.
    explicit FolderChain(Descriptor top);

    // The folder now worked on: the deepest one entered.
    int current() const noexcept { return levels_.back().folder.get(); }
    // 1 for the top alone.
    std::size_t depth() const noexcept { return levels_.size(); }
    // The name the deepest folder was entered by (empty for the top).
    const std::string& currentName() const noexcept { return levels_.back().name; }

    // Opens the folder name of the current one (without following a link) and makes it the
    // current one. 0, or the errno of the failure (ENOTDIR, ELOOP for a link ...).
    int enter(const std::string& name);
    // The same with a folder the caller opened already from the current one under name.
    int enter(const std::string& name, Descriptor folder);
    // Goes back to the folder above. The folders above the deepest few are not kept open; one
    // of those is opened again by name from the nearest one kept, and must be the very folder
    // that was entered: 0, or ESTALE when someone else moved or replaced one of them (the
    // chain is then left at the folder it could reach, and should not be used further).
    int leave();

private:
    struct Level {
        std::string name;
        Identity identity;
        Descriptor folder;
    };
    std::vector<Level> levels_;
};

}  // namespace arcbridge::platform
