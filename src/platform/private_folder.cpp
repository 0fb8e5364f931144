#include "platform/private_folder.h"

#include "platform/files.h"
#include "platform/random.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

namespace arcbridge::platform {

namespace {

constexpr std::size_t kRandomLength = 8;
// A folder whose run died is removed once it has not changed for this long.
constexpr long kAbandonedAfterSeconds = 60;
constexpr const char* kRunMarkName = "user.arcbridge.run";

std::string runMarkOf(const Identity& folder) {
    return std::to_string(folder.device) + ":" + std::to_string(folder.inode);
}

// Whether the folder bears the mark a run sets on the folder it makes.
bool bearsRunMark(const PrivateFolder& folder) {
    const std::string expected = runMarkOf(folder.identity);
    char mark[64];
    const ssize_t size = ::fgetxattr(folder.folder.get(), kRunMarkName, mark, sizeof mark);
    return size == static_cast<ssize_t>(expected.size()) && expected.compare(0, expected.size(), mark, size) == 0;
}

int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

int makePrivateFolder(int parent, const std::string& prefix, PrivateFolder& made) noexcept {
    try {
        for (;;) {
            std::string name = prefix + randomName(kRandomLength);
            if (::mkdirat(parent, name.c_str(), 0700) != 0) {
                if (errno != EEXIST) {
                    return errno;
                }
                continue;
            }
            Descriptor opened(openFolderAt(parent, name));
            PrivateFolder folder{std::move(name), std::move(opened), {}};
            struct stat status {};
            if (!folder.folder.valid() || ::fstat(folder.folder.get(), &status) != 0) {
                return errno;
            }
            // Someone who may write into the parent could have put a folder of their own in its
            // place between the two calls.
            if (status.st_uid != ::geteuid()) {
                return ESTALE;
            }
            // Held for the folder's life: removeAbandonedFolders tells a live run's folder by it.
            ::flock(folder.folder.get(), LOCK_EX | LOCK_NB);
            folder.identity = {status.st_dev, status.st_ino};
            // The mark that only a run sets, on the folder it made: a folder renamed to this
            // shape never has it, nor can an archive give one (no extended attributes are
            // restored).
            const std::string mark = runMarkOf(folder.identity);
            ::fsetxattr(folder.folder.get(), kRunMarkName, mark.data(), mark.size(), XATTR_CREATE);
            made = std::move(folder);
            return 0;
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

bool holdsPrivateFolder(int parent, const PrivateFolder& folder) noexcept {
    Identity found;
    return identityAt(parent, folder.name, found) && found == folder.identity;
}

int removePrivateFolder(int parent, const PrivateFolder& folder) noexcept {
    if (!folder.folder.valid()) {
        return EBADF;
    }
    if (!holdsPrivateFolder(parent, folder)) {
        return ESTALE;
    }
    if (const int error = emptyFolder(folder.folder.get()); error != 0) {
        return error;
    }
    if (!holdsPrivateFolder(parent, folder)) {
        return ESTALE;
    }
    return ::unlinkat(parent, folder.name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

void removeAbandonedFolders(int parent, const std::string& prefix, const std::string& own) noexcept {
    try {
        const std::optional<std::vector<std::string>> names = folderNames(parent);
        if (!names) {
            return;
        }
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        for (const std::string& name : *names) {
            if (name == own || name.size() != prefix.size() + kRandomLength ||
                name.compare(0, prefix.size(), prefix) != 0 ||
                name.find_first_not_of(kNameAlphabet, prefix.size()) != std::string::npos) {
                continue;
            }
            PrivateFolder found{name, Descriptor(openFolderAt(parent, name)), {}};
            struct stat status {};
            if (!found.folder.valid() || ::fstat(found.folder.get(), &status) != 0) {
                continue;
            }
            // Only a folder a run made (the user's own, private, bearing the run's mark for this
            // very folder), untouched for a while (a folder just made may not hold its lock
            // yet), and held by no live run.
            found.identity = {status.st_dev, status.st_ino};
            if (status.st_uid != ::geteuid() || (status.st_mode & 07777) != 0700 ||
                now.tv_sec - status.st_mtim.tv_sec < kAbandonedAfterSeconds || !bearsRunMark(found) ||
                ::flock(found.folder.get(), LOCK_EX | LOCK_NB) != 0) {
                continue;
            }
            removePrivateFolder(parent, found);
        }
    } catch (const std::bad_alloc&) {
        // Best effort: what is left stays for the next run.
    }
}

}  // namespace arcbridge::platform
