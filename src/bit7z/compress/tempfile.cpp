#include "bit7z/compress/tempfile.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/tempname.hpp"
#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bit7z::compress {

using arcbridge::platform::Descriptor;

namespace {

[[noreturn]] void throwOutputError(const std::string& what, const std::string& path, int error) {
    throw BitException::withDescription(what + " \"" + path + "\"", std::error_code(error, std::system_category()));
}

[[noreturn]] void refuseTarget(const std::string& path, const std::string& reason) {
    throw BitException("Cannot replace the archive \"" + path + "\": " + reason,
                       make_error_code(BitError::UnsupportedOperation));
}

// The file that the target names: a symbolic link is followed to its last target, which is
// written, so that the link and every other link to that file see the new archive, as
// Info-ZIP zip and GNU tar do. A link that leads nowhere is refused rather than followed
// into a file of its choosing or replaced by a regular file.
std::string resolvedTarget(const std::string& target) {
    struct stat named {};
    if (::lstat(target.c_str(), &named) != 0 || !S_ISLNK(named.st_mode)) {
        return target;
    }
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr) {
        if (errno == ENOENT) {
            refuseTarget(target, "it is a symbolic link to a file that does not exist");
        }
        throwOutputError("Cannot follow the symbolic link", target, errno);
    }
    std::string path(resolved);
    std::free(resolved);
    return path;
}

std::string folderOrCurrent(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

std::size_t nameMaxOf(const std::string& folder) {
    const long limit = ::pathconf(folderOrCurrent(folder).c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Locks the open file, then checks that its name still leads to it: another writer of the
// target, cleaning up in the moment between the open and the lock, may have removed it. On a
// file system without locks no writer can lock, so none removes another's file either.
bool lockAt(int fd, const std::string& path) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(opened, named);
}

}  // namespace

void removeLeftovers(const std::string& folder, const std::function<bool(const std::string&)>& isLeftover) noexcept {
    const Descriptor directory(::open(folderOrCurrent(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) {
        return;
    }
    try {
        const auto entries = arcbridge::platform::folderNames(directory.get());
        for (const std::string& name : entries.value_or(std::vector<std::string>{})) {
            if (!isLeftover(name)) {
                continue;
            }
            const Descriptor file(
                ::openat(directory.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            struct stat opened {};
            struct stat named {};
            if (file.valid() && ::fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
                ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
                ::fstatat(directory.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named)) {
                ::unlinkat(directory.get(), name.c_str(), 0);
            }
        }
    } catch (...) {
        // Out of memory for the listing: the leftovers stay until the next time.
    }
}

namespace {

// The new file takes the old one's place: its owner and group where the process may give
// them (root may; a member of the group may give the group), and its read, write and execute
// bits; set-id and sticky bits never pass to a file that this process wrote.
void takeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    (void)::fchmod(fd, old.st_mode & 0777);
}

}  // namespace

// Holds the existing target locked (flock) while this file is written, so that a second
// writer of the same archive is refused instead of having one result undo the other. A name
// that no longer leads to the locked file was replaced by a writer that just finished; the
// lock is taken again on what stands there now.
void TempFile::lockTarget(struct stat& existing) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Descriptor fd(::open(target_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd.valid()) {
            return;  // unreadable: what reads or replaces it says so
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                refuseTarget(target_, "another process is changing it; try again when it is done");
            }
            return;  // a file system without locks: nothing to hold
        }
        struct stat named {};
        if (::fstat(fd.get(), &existing) == 0 && ::stat(target_.c_str(), &named) == 0 && sameFile(existing, named)) {
            targetLock_ = std::move(fd);
            return;
        }
    }
}

TempFile::TempFile(const std::string& named, bool cleanLeftovers, bool holdTarget) : target_(resolvedTarget(named)) {
    struct stat existing {};
    const bool replaces = ::stat(target_.c_str(), &existing) == 0;
    if (replaces && S_ISREG(existing.st_mode)) {
        // A new file in its place would leave the other names with the old archive.
        if (existing.st_nlink > 1) {
            refuseTarget(named, "it has another hard link, which would keep the old content");
        }
        if (holdTarget) {
            lockTarget(existing);
        }
    }
    const std::string& target = target_;
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const TempNames names(slash == std::string::npos ? target : target.substr(slash + 1), nameMaxOf(folder));
    if (cleanLeftovers) {
        removeLeftovers(folder, [&](const std::string& name) { return names.matches(name); });
    }
    bool createdFolder = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + names.fresh();
        Descriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.valid()) {
            if (!lockAt(fd.get(), candidate)) {
                continue;
            }
            path_ = std::move(candidate);
            locked_ = std::move(fd);
            if (replaces) {
                takeOver(locked_.get(), existing);
            }
            return;
        }
        if (errno == ENOENT && !folder.empty() && !createdFolder) {
            // Missing folders on the way to the archive are made, as the engine's tool does.
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            createdFolder = true;
            continue;
        }
        if (errno != EEXIST) {
            throwOutputError("Cannot create the output archive", target, errno);
        }
    }
    throwOutputError("Cannot create the output archive", target, EEXIST);
}

// The name goes before the lock does, so that no other writer meets the file unlocked.
TempFile::~TempFile() {
    if (!committed_) {
        ::unlink(path_.c_str());
    }
}

Descriptor TempFile::writer() {
    if (!locked_.valid()) {
        Descriptor fd(::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.valid()) {
            throwOutputError("Cannot write the output archive", target_, errno);
        }
        if (!lockAt(fd.get(), path_)) {
            throwOutputError("Cannot write the output archive", target_, ENOENT);
        }
        locked_ = std::move(fd);
    }
    Descriptor fd(::fcntl(locked_.get(), F_DUPFD_CLOEXEC, 0));
    if (!fd.valid()) {
        throwOutputError("Cannot write the output archive", target_, errno);
    }
    return fd;
}

void TempFile::suspend() noexcept { locked_.reset(); }

void TempFile::commit() {
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        throwOutputError("Cannot replace the archive", target_, errno);
    }
    committed_ = true;
}

}  // namespace bit7z::compress
