#include "bit7z/compress/inputstream.hpp"

#include "bit7z/bitexception.hpp"
#include "bit7z/compress/walkfolder.hpp"
#include "bit7z/engine/filetime.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bit7z::compress {

using engine::HRESULT;

namespace {

bool sameTime(const struct timespec& a, const struct timespec& b) noexcept {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

[[noreturn]] void throwChanged(const InputItem& item, int error) {
    throw BitException("Cannot read \"" + item.diskPath + "\": " + kChangedAsRead,
                       std::error_code(error, std::system_category()));
}

}  // namespace

engine::ComPtr<InputStream> InputStream::open(int folder, const InputItem& item, ChangeReport changed) {
    arcbridge::platform::Descriptor fd(::openat(
        folder, item.name.c_str(), (item.throughLink ? 0 : O_NOFOLLOW) | O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        if (error == ELOOP) {
            throwChanged(item, error);  // a link in the file's place
        }
        throw BitException::withDescription("Cannot read \"" + item.diskPath + "\"",
                                            std::error_code(error, std::system_category()));
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) {
        throw BitException::withDescription("Cannot read \"" + item.diskPath + "\"",
                                            std::error_code(errno, std::system_category()));
    }
    if (!S_ISREG(opened.st_mode) || FileId{opened.st_dev, opened.st_ino} != item.id) {
        throwChanged(item, ESTALE);
    }
    auto stream = engine::makeComObject<InputStream>(std::move(fd), opened, item.size, std::move(changed));
    const engine::FILETIME modified = engine::fileTimeOfUnix(opened.st_mtim.tv_sec, opened.st_mtim.tv_nsec);
    if (static_cast<std::uint64_t>(opened.st_size) != item.size || modified.low != item.modified.low ||
        modified.high != item.modified.high) {
        stream->reportChange();
    }
    return stream;
}

void InputStream::reportChange() noexcept {
    if (changed_) {
        const ChangeReport report = std::exchange(changed_, nullptr);
        try {
            report();
        } catch (...) {
        }
    }
}

void InputStream::checkEnd() noexcept {
    ended_ = true;
    struct stat now {};
    if (::fstat(fd_.get(), &now) != 0 || now.st_size != opened_.st_size || !sameTime(now.st_mtim, opened_.st_mtim) ||
        !sameTime(now.st_ctim, opened_.st_ctim)) {
        reportChange();
    }
}

HRESULT InputStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    if (ended_ || size == 0) {
        return engine::S_OK;
    }
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - done_));
    ssize_t got = 0;
    if (want > 0) {
        do {
            got = ::read(fd_.get(), data, want);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            return engine::hresultFromErrno(errno);
        }
    }
    done_ += static_cast<std::uint64_t>(got);
    if (got == 0 && done_ < size_) {
        reportChange();  // it ended short of the size the entry declares
    }
    if (got == 0 || done_ == size_) {
        checkEnd();
    }
    if (processed != nullptr) {
        *processed = static_cast<std::uint32_t>(got);
    }
    return engine::S_OK;
}

HRESULT InputStream::GetSize(std::uint64_t* size) noexcept {
    if (size == nullptr) {
        return engine::E_INVALIDARG;
    }
    *size = size_;
    return engine::S_OK;
}

}  // namespace bit7z::compress
