#include "bit7z/compress/walkfolder.hpp"

#include "bit7z/bitexception.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace bit7z::compress {

int FolderOpener::open(const std::shared_ptr<const WalkFolder>& folder) {
    const auto found =
        std::find_if(held_.begin(), held_.end(), [&](const Held& held) { return held.folder == folder; });
    if (found != held_.end()) {
        return found->fd.get();
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    arcbridge::platform::Descriptor fd(folder->parent
                                           ? ::openat(open(folder->parent), folder->name.c_str(), kFlags | O_NOFOLLOW)
                                           : ::open(folder->name.c_str(), kFlags));
    if (!fd.valid()) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR) {
            throw BitException("Cannot read \"" + folder->shownPath + "\": " + kChangedAsRead,
                               std::error_code(error, std::system_category()));
        }
        throw BitException::withDescription("Cannot read \"" + folder->shownPath + "\"",
                                            std::error_code(error, std::system_category()));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || FileId{status.st_dev, status.st_ino} != folder->id) {
        throw BitException("Cannot read \"" + folder->shownPath + "\": " + kChangedAsRead,
                           std::error_code(ESTALE, std::system_category()));
    }
    if (held_.size() == kHeld) {
        held_.erase(held_.begin());
    }
    held_.push_back({folder, std::move(fd)});
    return held_.back().fd.get();
}

}  // namespace bit7z::compress
