// The file that an archive is written to before it takes the archive's name. It is created
// beside the target, exclusively and under an unpredictable name, so that nothing planted in
// the folder (a link, another file) can redirect the write; it is removed again unless it
// was moved over the target.
//
// While it is written it is held locked (flock), so that the next writer of the same target
// can tell it from what a killed process left: that writer removes the unlocked files of the
// target's temporary pattern, and only those.
//
// The target is the file that its name leads to: a symbolic link is written through, and an
// existing target stays locked (flock) until this file is gone, so that two writers of one
// archive never undo each other. A target with a second hard link is refused, as is a link
// that leads nowhere.
#pragma once

#include "platform/descriptor.h"

#include <functional>
#include <string>
#include <sys/stat.h>

namespace bit7z::compress {

class TempFile {
public:
    // A file that will replace an existing target takes the target's owner and group where the
    // process may set them, and its read, write and execute bits (never set-id or sticky bits);
    // a new one gets what the umask allows. Throws BitException when it cannot be created, when
    // another writer holds the target, and for the refusals above. cleanLeftovers false: the
    // caller has removed what killed writers left (a set of volumes does it once for all of
    // them). holdTarget false: the caller holds the lock that keeps other writers off (a set of
    // volumes is held by its first volume's).
    explicit TempFile(const std::string& target, bool cleanLeftovers = true, bool holdTarget = true);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // A writable descriptor of the file, owned by the caller. The file is locked from its
    // creation until suspend(), and again from this call on. Throws BitException.
    arcbridge::platform::Descriptor writer();
    // Lets go of the file and its lock while it is not written, so that a set of many
    // volumes holds one open at a time; writer() takes it up again.
    void suspend() noexcept;
    // Where the file is written until commit().
    const std::string& path() const noexcept { return path_; }
    // Moves the file over its target; throws BitException on failure.
    void commit();

private:
    void lockTarget(struct stat& existing);

    std::string target_;
    arcbridge::platform::Descriptor targetLock_;
    std::string path_;
    arcbridge::platform::Descriptor locked_;
    bool committed_ = false;
};

// Removes what killed writers left in the folder (empty for the current one): the regular files
// whose names the predicate takes and that no process holds locked.
void removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& isLeftover) noexcept;

}  // namespace bit7z::compress
