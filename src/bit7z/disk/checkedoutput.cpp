#include "bit7z/disk/checkedoutput.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace bit7z::disk {

namespace {

constexpr const char* kHiddenPrefix = ".arcbridge-";

}  // namespace

CheckedOutput::CheckedOutput(const std::wstring& outDir)
    : output_(outDir), hidden_(output_.makePrivateFolder(kHiddenPrefix)) {
    output_.removeAbandoned(kHiddenPrefix, hidden_);
}

CheckedOutput::~CheckedOutput() {
    if (!removed_) {
        output_.removePrivateFolder(hidden_);
    }
}

std::optional<BitSkippedItems> CheckedOutput::moveIntoPlace(const OverwriteQuestion& question) {
    return output_.moveInFrom(hidden_, question);
}

bool CheckedOutput::moveOut(const Place& from, const Place& to, const OverwriteQuestion& question) {
    if (from.empty() || to.empty()) {
        return false;
    }
    arcbridge::platform::FolderChain source(
        arcbridge::platform::Descriptor(::fcntl(hidden_.folder.get(), F_DUPFD_CLOEXEC, 0)));
    for (std::size_t i = 0; i + 1 < from.size(); ++i) {
        if (source.enter(from[i]) != 0) {
            return false;
        }
    }
    struct stat status {};
    if (::fstatat(source.current(), from.back().c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
        return false;
    }
    return moveFileInto(source.current(), from.back(), output_.parentOf(to), to, question);
}

void CheckedOutput::removeHidden() {
    removed_ = true;
    // Anything else that keeps the folder is left as before: best effort.
    if (output_.removePrivateFolder(hidden_) == ESTALE) {
        throwFolderChanged();
    }
}

}  // namespace bit7z::disk
