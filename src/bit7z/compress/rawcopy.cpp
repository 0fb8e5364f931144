#include "bit7z/compress/rawcopy.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/compressionerror.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::compress {

namespace {

[[noreturn]] void failIo(const std::string& what, const char* doing, int error) {
    throw BitException::withDescription(what + ": " + doing, std::error_code(error, std::system_category()));
}

}  // namespace

RawInput::RawInput(const std::string& path, std::string what)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), what_(std::move(what)) {
    struct stat status {};
    if (!fd_.valid() || ::fstat(fd_.get(), &status) != 0) {
        failIo(what_, "cannot open the archive", errno);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

void RawInput::refuse(const std::string& reason) const {
    throw BitException(what_ + ": " + reason, make_error_code(BitError::UnsupportedOperation));
}

std::string RawInput::readAt(std::uint64_t offset, std::size_t size) const {
    if (offset > size_ || size > size_ - offset) {
        refuse("the archive is cut short");
    }
    std::string data(size, '\0');
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::pread(fd_.get(), data.data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failIo(what_, "cannot read the archive", errno);
        }
        if (got == 0) {
            refuse("the archive is cut short");
        }
        done += static_cast<std::size_t>(got);
    }
    return data;
}

bool RawInput::read(char* data, std::size_t size) {
    if (position_ >= size_) {
        return false;
    }
    const std::string part = readAt(position_, size);
    std::copy(part.begin(), part.end(), data);
    position_ += size;
    return true;
}

void RawOutput::write(const char* data, std::size_t size) {
    while (size > 0) {
        std::uint32_t done = 0;
        const auto chunk = static_cast<std::uint32_t>(std::min<std::size_t>(size, 1U << 30));
        if (stream_.Write(data, chunk, &done) != engine::S_OK || done == 0) {
            throw compressionError(engine::hresultFromErrno(EIO));
        }
        data += done;
        size -= done;
        written_ += done;
    }
    if (reports_.progress && !reports_.progress(written_)) {
        throw compressionError(engine::E_ABORT);
    }
}

void RawOutput::entryWritten(std::uint32_t entry) {
    if (reports_.entry && !reports_.entry(entry)) {
        throw compressionError(engine::E_ABORT);
    }
}

void RawOutput::copy(const RawInput& input, std::uint64_t offset, std::uint64_t size) {
    constexpr std::uint64_t kChunk = 1 << 20;
    for (std::uint64_t done = 0; done < size;) {
        const auto part = static_cast<std::size_t>(std::min(kChunk, size - done));
        write(input.readAt(offset + done, part));
        done += part;
    }
}

}  // namespace bit7z::compress
