#include "extract/staging_folder.h"

#include "bit7z/bitexception.hpp"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/path_helpers.h"
#include "platform/utf8.h"
#include "session/process_settings.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace arcbridge::extract {

namespace {

constexpr mode_t privateMode = 0700;
// Names are drawn from 62^16; a clash more than a few times in a row means something else is
// wrong, and the flow fails instead of looping.
constexpr int maxDraws = 64;

[[noreturn]] void fail(const std::wstring& path, int error) {
    throw bit7z::BitException::withDescription("Cannot prepare the staging folder " + platform::toUtf8(path),
                                               std::error_code(error, std::system_category()));
}

// Creates the folder when missing and opens it without following a link; a folder that
// belongs to another user (planted in a shared cache root) is refused.
int openOwnFolder(int parent, const std::string& name, const std::wstring& staging) {
    if (::mkdirat(parent, name.c_str(), privateMode) != 0 && errno != EEXIST) {
        fail(staging, errno);
    }
    platform::Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        fail(staging, errno);
    }
    struct stat status {};
    if (::fstat(folder.get(), &status) != 0) {
        fail(staging, errno);
    }
    if (status.st_uid != ::geteuid()) {
        fail(staging, EPERM);
    }
    return folder.release();
}

}  // namespace

StagingFolder::StagingFolder() {
    const std::wstring appFolder = appFolderName();
    const std::wstring root = commonAppDataFolder();
    path_ = root + appFolder + L"/temp/";
    // Without a known home the root would be "/": never stage there.
    if (platform::cacheFolder().empty()) {
        fail(path_, ENOENT);
    }
    // The cache root is the user's own choice (it may well be a link); only what lies below it
    // is checked.
    std::error_code ignored;
    std::filesystem::create_directories(platform::toUtf8(root), ignored);
    platform::Descriptor current(::open(platform::toUtf8(root).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0) {
        fail(path_, errno);
    }
    for (const auto& part : std::filesystem::path(platform::toUtf8(appFolder + L"/temp"))) {
        const std::string name = part.string();
        if (name.empty() || name == "." || name == "/") {
            continue;
        }
        // The application name must not lead out of the cache root.
        if (name == "..") {
            fail(path_, EINVAL);
        }
        current.reset(openOwnFolder(current.get(), name, path_));
    }
    struct stat status {};
    if (::fstat(current.get(), &status) != 0) {
        fail(path_, errno);
    }
    if ((status.st_mode & 07777) != privateMode && ::fchmod(current.get(), privateMode) != 0) {
        fail(path_, errno);
    }
    folder_ = std::move(current);
}

std::wstring StagingFolder::createPrivateFolder(const std::function<std::wstring()>& drawName) const {
    for (int draw = 0; draw < maxDraws; ++draw) {
        const std::wstring name = drawName();
        if (::mkdirat(folder_.get(), platform::toUtf8(name).c_str(), privateMode) == 0) {
            return path_ + name + L"/";
        }
        if (errno != EEXIST) {
            fail(path_ + name, errno);
        }
    }
    fail(path_, EEXIST);
}

StagedRemoval::~StagedRemoval() {
    if (platform::isDirectory(path_)) {
        platform::removeTree(path_);
    }
}

}  // namespace arcbridge::extract
