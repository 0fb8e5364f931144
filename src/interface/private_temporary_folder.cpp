#include "private_temporary_folder.h"

#include "../platform/descriptor.h"
#include "../platform/private_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>

namespace arcbridge {

struct PrivateTemporaryFolder::State {
    std::string prefix;
    std::string temporary;
    platform::Descriptor parent;
    platform::PrivateFolder folder;
    bool made = false;
};

PrivateTemporaryFolder::PrivateTemporaryFolder() noexcept = default;

PrivateTemporaryFolder::~PrivateTemporaryFolder() { remove(); }

std::string PrivateTemporaryFolder::temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

int PrivateTemporaryFolder::open(const std::string& prefix) noexcept {
    try {
        remove();
        auto state = std::make_unique<State>();
        state->prefix = prefix;
        state->temporary = temporaryFolder();
        state->parent.reset(::open(state->temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!state->parent.valid()) {
            return errno;
        }
        platform::removeAbandonedFolders(state->parent.get(), prefix, {});
        state_ = std::move(state);
        return 0;
    } catch (...) {
        return ENOMEM;
    }
}

int PrivateTemporaryFolder::make() noexcept {
    if (!state_) {
        return EBADF;
    }
    remove();
    const int error = platform::makePrivateFolder(state_->parent.get(), state_->prefix, state_->folder);
    state_->made = error == 0;
    return error;
}

bool PrivateTemporaryFolder::made() const noexcept { return state_ && state_->made; }

int PrivateTemporaryFolder::descriptor() const noexcept { return made() ? state_->folder.folder.get() : -1; }

int PrivateTemporaryFolder::parentDescriptor() const noexcept { return state_ ? state_->parent.get() : -1; }

const std::string& PrivateTemporaryFolder::name() const noexcept {
    static const std::string none;
    return made() ? state_->folder.name : none;
}

std::string PrivateTemporaryFolder::path() const {
    return made() ? state_->temporary + "/" + state_->folder.name : std::string();
}

int PrivateTemporaryFolder::remove() noexcept {
    if (!made()) {
        return 0;
    }
    state_->made = false;
    const int result = platform::removePrivateFolder(state_->parent.get(), state_->folder);
    state_->folder = platform::PrivateFolder();
    return result;
}

}  // namespace arcbridge
