#include "platform/folder_chain.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace arcbridge::platform {

namespace {

// Levels below this many keep their descriptor only while they are the deepest: a deep tree
// must not take a descriptor per level.
constexpr std::size_t kKeptLevels = 16;

int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

bool identityOf(int fd, Identity& identity) noexcept {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return false;
    }
    identity = {status.st_dev, status.st_ino};
    return true;
}

bool identityAt(int folder, const std::string& name, Identity& identity) noexcept {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    identity = {status.st_dev, status.st_ino};
    return true;
}

FolderChain::FolderChain(Descriptor top) {
    Level level;
    if (top.valid()) {
        identityOf(top.get(), level.identity);
    }
    level.folder = std::move(top);
    levels_.push_back(std::move(level));
}

int FolderChain::enter(const std::string& name) {
    Descriptor folder(openFolderAt(current(), name));
    if (!folder.valid()) {
        return errno;
    }
    return enter(name, std::move(folder));
}

int FolderChain::enter(const std::string& name, Descriptor folder) {
    Level level{name, {}, std::move(folder)};
    if (!identityOf(level.folder.get(), level.identity)) {
        return errno;
    }
    if (levels_.size() > kKeptLevels) {
        levels_.back().folder.reset();
    }
    levels_.push_back(std::move(level));
    return 0;
}

int FolderChain::leave() {
    if (levels_.size() <= 1) {
        return 0;
    }
    levels_.pop_back();
    if (levels_.back().folder.valid()) {
        return 0;
    }
    // Down again from the deepest level kept open, by name, each folder checked to be the one
    // that was entered.
    std::size_t kept = levels_.size() - 1;
    while (!levels_[kept].folder.valid()) {
        --kept;
    }
    Descriptor walking;
    for (std::size_t i = kept + 1; i < levels_.size(); ++i) {
        Descriptor next(openFolderAt(walking.valid() ? walking.get() : levels_[kept].folder.get(), levels_[i].name));
        Identity found;
        if (!next.valid() || !identityOf(next.get(), found) || !(found == levels_[i].identity)) {
            levels_.resize(kept + 1);
            return ESTALE;
        }
        walking = std::move(next);
    }
    levels_.back().folder = std::move(walking);
    return 0;
}

}  // namespace arcbridge::platform
