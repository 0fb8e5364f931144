#include "bit7z/compress/tempfile.hpp"

#include "bit7z/bitexception.hpp"
#include "platform/random.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bit7z::compress {

namespace {

[[noreturn]] void throwOutputError(const std::string& what, const std::string& path, int error) {
    throw BitException::withDescription(what + " \"" + path + "\"", std::error_code(error, std::system_category()));
}

std::string randomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int word = 0; word < 3; ++word) {
        std::uint32_t value = arcbridge::platform::secureRandom();
        for (int digit = 0; digit < 5; ++digit) {
            suffix += kAlphabet[value % 36];
            value /= 36;
        }
    }
    return suffix;
}

}  // namespace

TempFile::TempFile(const std::string& target) : target_(target) {
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    bool createdFolder = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name + "." + randomSuffix() + ".tmp";
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            path_ = std::move(candidate);
            if (replaces) {
                (void)::fchmod(fd_, existing.st_mode & 07777);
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

TempFile::~TempFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_) {
        ::unlink(path_.c_str());
    }
}

int TempFile::takeDescriptor() noexcept { return std::exchange(fd_, -1); }

int TempFile::reopen() const {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throwOutputError("Cannot write the output archive", target_, errno);
    }
    return fd;
}

void TempFile::commit() {
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        throwOutputError("Cannot replace the archive", target_, errno);
    }
    committed_ = true;
}

}  // namespace bit7z::compress
