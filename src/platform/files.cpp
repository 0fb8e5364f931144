#include "platform/files.h"

#include "platform/descriptor.h"
#include "platform/folder_chain.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace arcbridge::platform {

namespace fs = std::filesystem;

namespace {

int writeAll(int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Copies the rest of in to out: in-kernel where the file systems allow it, else through a
// large buffer. Returns 0 or the errno of the failure.
int copyData(int in, int out) noexcept {
    bool kernelCopy = true;
    while (kernelCopy) {
        ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0) {
            return 0;
        }
        if (copied > 0) {
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EPERM) {
            return errno;
        }
        kernelCopy = false;
    }
    static constexpr std::size_t kBufferSize = 1 << 20;
    std::string buffer(kBufferSize, '\0');
    for (;;) {
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (int error = writeAll(out, buffer.data(), static_cast<std::size_t>(got))) {
            return error;
        }
    }
}

// Copies an open regular file into an open target, keeping permissions and modification time
// as a move or a Windows copy keeps them.
int copyContents(int in, const struct stat& source, int out) noexcept {
    if (int error = copyData(in, out)) {
        return error;
    }
    ::fchmod(out, source.st_mode & 07777);
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(out, times);
    return 0;
}

// Opens a regular file for reading; on failure the descriptor is invalid and error is set.
int openRegularSource(const std::string& from, struct stat& status, int& error) noexcept {
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// A move across file systems: the target is created exclusively, so an existing one (or a link
// planted there) is never touched; a failure removes the partial copy.
int copyThenDelete(const std::string& from, const std::string& to) noexcept {
    struct stat status {};
    int error = 0;
    Descriptor in(openRegularSource(from, status, error));
    if (!in.valid()) {
        return error;
    }
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid()) {
        return errno;
    }
    error = copyContents(in.get(), status, out.get());
    if (error == 0) {
        error = out.close();
    }
    if (error == 0 && ::unlink(from.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(to.c_str());
    }
    return error;
}

// For file systems without RENAME_NOREPLACE: a hard link fails on an existing target too.
int linkThenUnlink(const std::string& from, const std::string& to) noexcept {
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

}  // namespace

bool pathExists(const std::wstring& path) noexcept {
    std::error_code ignored;
    return !path.empty() && fs::exists(fs::path(toUtf8(path)), ignored);
}

bool isDirectory(const std::wstring& path) noexcept {
    std::error_code ignored;
    return !path.empty() && fs::is_directory(fs::path(toUtf8(path)), ignored);
}

int moveNoReplace(const std::wstring& from, const std::wstring& to) noexcept {
    const std::string source = toUtf8(from);
    const std::string target = toUtf8(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        error = linkThenUnlink(source, target);
    }
    if (error == EXDEV) {
        error = copyThenDelete(source, target);
    }
    return error;
}

bool copyReplacing(const std::wstring& from, const std::wstring& to) noexcept {
    struct stat status {};
    int error = 0;
    Descriptor in(openRegularSource(toUtf8(from), status, error));
    if (!in.valid()) {
        return false;
    }
    // Written beside the target and renamed over it: a link at the target is replaced, not
    // followed, and a failed copy leaves the old target as it was. The temporary name is short,
    // so a target name near the length limit still works.
    const std::string target = toUtf8(to);
    std::string temporary = std::string(folderPart(target)) + ".arcbridge-copy-XXXXXX";
    Descriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!out.valid()) {
        return false;
    }
    error = copyContents(in.get(), status, out.get());
    if (error == 0) {
        error = out.close();
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

int copyFileAt(int fromFolder, const std::string& name, int toFolder) noexcept {
    return copyFileAt(fromFolder, name, toFolder, name);
}

int copyFileAt(int fromFolder, const std::string& name, int toFolder, const std::string& toName,
               struct stat* made) noexcept {
    // Without blocking: a FIFO at the name would hold the copy until someone writes to it.
    Descriptor in(::openat(fromFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!in.valid() || ::fstat(in.get(), &status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    }
    if (::unlinkat(toFolder, toName.c_str(), 0) != 0 && errno != ENOENT) {
        return errno;
    }
    Descriptor out(::openat(toFolder, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid()) {
        return errno;
    }
    int error = copyContents(in.get(), status, out.get());
    if (error == 0 && made != nullptr && ::fstat(out.get(), made) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = out.close();
    }
    if (error != 0) {
        ::unlinkat(toFolder, toName.c_str(), 0);
    }
    return error;
}

bool removeFile(const std::wstring& path) noexcept {
    const std::string target = toUtf8(path);
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return false;
    }
    return ::unlink(target.c_str()) == 0;
}

std::optional<std::vector<std::string>> folderNames(int folder) {
    Descriptor copy(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    DIR* listing = copy.valid() ? ::fdopendir(copy.get()) : nullptr;
    if (listing == nullptr) {
        return std::nullopt;
    }
    copy.release();  // the listing owns it now
    // A copy shares the position of the folder's own descriptor: an earlier listing through
    // it would have left that at the end.
    ::rewinddir(listing);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    return names;
}

int emptyFolder(int folder) noexcept {
    try {
        FolderChain chain(Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0)));
        std::optional<std::vector<std::string>> top =
            chain.current() >= 0 ? folderNames(chain.current()) : std::nullopt;
        if (!top) {
            return errno;
        }
        std::vector<std::pair<std::vector<std::string>, std::size_t>> levels;
        levels.emplace_back(std::move(*top), 0);
        while (!levels.empty()) {
            auto& [names, next] = levels.back();
            if (next < names.size()) {
                const std::string& name = names[next++];
                struct stat status {};
                if (::fstatat(chain.current(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                    continue;
                }
                if (!S_ISDIR(status.st_mode)) {
                    ::unlinkat(chain.current(), name.c_str(), 0);
                    continue;
                }
                Descriptor inner(
                    ::openat(chain.current(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                std::optional<std::vector<std::string>> below = inner.valid() ? folderNames(inner.get()) : std::nullopt;
                if (below && chain.enter(name, std::move(inner)) == 0) {
                    levels.emplace_back(std::move(*below), 0);
                }
                continue;
            }
            levels.pop_back();
            if (levels.empty()) {
                return 0;
            }
            // The emptied folder goes only while its name still holds it.
            const std::string left = chain.currentName();
            Identity emptied;
            identityOf(chain.current(), emptied);
            if (chain.leave() != 0) {
                return ESTALE;
            }
            Identity found;
            if (identityAt(chain.current(), left, found) && found == emptied) {
                ::unlinkat(chain.current(), left.c_str(), AT_REMOVEDIR);
            }
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

void removeTree(const std::wstring& path) noexcept {
    try {
        std::string target = toUtf8(path);
        // "link/" would resolve through the link and empty the folder it points to.
        while (!target.empty() && target.back() == '/') {
            target.pop_back();
        }
        if (target.empty()) {
            return;
        }
        Descriptor folder(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.valid()) {
            ::unlink(target.c_str());
            return;
        }
        if (emptyFolder(folder.get()) == 0) {
            ::rmdir(target.c_str());
        }
    } catch (const std::bad_alloc&) {
        // Best effort: what is left stays.
    }
}

}  // namespace arcbridge::platform
