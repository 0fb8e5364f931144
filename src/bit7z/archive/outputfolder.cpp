#include "bit7z/archive/outputfolder.hpp"

#include "bit7z/bitexception.hpp"
#include "platform/utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::archive {

namespace {

[[noreturn]] void fail(const char* text, int error) {
    throw BitException(text, std::error_code(error, std::system_category()));
}

int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The sub-folder, made when missing; anything else in its place is removed first.
int enterFolder(int parent, const std::string& name) {
    int fd = openFolderAt(parent, name);
    if (fd >= 0) {
        return fd;
    }
    if (errno == ELOOP || errno == ENOTDIR) {
        if (::unlinkat(parent, name.c_str(), 0) != 0) {
            fail("Failed to create the output folder", errno);
        }
    } else if (errno != ENOENT) {
        fail("Failed to create the output folder", errno);
    }
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("Failed to create the output folder", errno);
    }
    fd = openFolderAt(parent, name);
    if (fd < 0) {
        fail("Failed to create the output folder", errno);
    }
    return fd;
}

}  // namespace

OutputFolder::OutputFolder(const std::wstring& root) {
    // No folder is not the working folder: a caller that lost its folder must not write
    // wherever the process happens to stand.
    if (root.empty()) {
        fail("Failed to create the output folder", ENOENT);
    }
    const std::string path = arcbridge::platform::toUtf8(root);
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    root_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root_ < 0) {
        fail("Failed to create the output folder", errno);
    }
}

OutputFolder::~OutputFolder() {
    if (cached_ >= 0) {
        ::close(cached_);
    }
    ::close(root_);
}

int OutputFolder::folderOf(const std::vector<std::string>& components, std::size_t count) {
    if (count == 0) {
        return root_;
    }
    if (cached_ >= 0 && cachedPath_.size() == count && std::equal(cachedPath_.begin(), cachedPath_.end(), components.begin())) {
        return cached_;
    }
    int current = root_;
    for (std::size_t i = 0; i < count; ++i) {
        int next = -1;
        try {
            next = enterFolder(current, components[i]);
        } catch (...) {
            if (current != root_) {
                ::close(current);
            }
            throw;
        }
        if (current != root_) {
            ::close(current);
        }
        current = next;
    }
    if (cached_ >= 0) {
        ::close(cached_);
    }
    cached_ = current;
    cachedPath_.assign(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(count));
    return cached_;
}

int OutputFolder::createFile(const std::vector<std::string>& components) {
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
        fail("Failed to create the output file", errno);
    }
    const int fd = ::openat(parent, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail("Failed to create the output file", errno);
    }
    return fd;
}

void OutputFolder::makeFolder(const std::vector<std::string>& components) {
    folderOf(components, components.size());
}

void OutputFolder::setFolderTime(const std::vector<std::string>& components, const timespec& modified) {
    const int parent = folderOf(components, components.size() - 1);
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ::utimensat(parent, components.back().c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace bit7z::archive
