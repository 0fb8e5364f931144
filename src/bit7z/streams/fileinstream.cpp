#include "bit7z/streams/fileinstream.hpp"

#include "bit7z/bitexception.hpp"
#include "bit7z/streams/seek.hpp"
#include "bit7z/volumenames.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::streams {

using namespace engine;

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// The volumes of a split set that starts at a path ending in ".001": that path and every
// following number that exists; for any other path the path alone.
std::vector<std::string> volumePaths(const std::string& path) {
    std::vector<std::string> paths{path};
    if (!namesFirstVolume(path)) {
        return paths;
    }
    const std::string set = setOfFirstVolume(path);
    // The first missing number ends the set: with .001, .002 and .004 on disk, only the first two
    // are joined. Anything but a regular file ends it too.
    for (std::size_t number = 2; number < 100000; ++number) {
        std::string volume = volumeName(set, number);
        struct stat status {};
        if (::stat(volume.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            break;
        }
        paths.push_back(std::move(volume));
    }
    return paths;
}

}  // namespace

ComPtr<FileInStream> FileInStream::open(const std::vector<std::string>& paths) {
    ComPtr<FileInStream> stream = ComPtr<FileInStream>::share(new FileInStream());
    stream->parts_.reserve(paths.size());
    for (const std::string& path : paths) {
        arcbridge::platform::Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat status {};
        if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || S_ISDIR(status.st_mode)) {
            const int error = !fd.valid() ? errno : EISDIR;
            throw BitException("Failed to open the archive", std::error_code(error, std::system_category()));
        }
        const auto size = static_cast<std::uint64_t>(status.st_size);
        stream->parts_.push_back(Part{std::move(fd), stream->size_, size});
        stream->size_ += size;
    }
    return stream;
}

ComPtr<FileInStream> FileInStream::openArchive(const std::string& path) { return open(volumePaths(path)); }

std::int64_t FileInStream::readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) const noexcept {
    std::size_t done = 0;
    for (const Part& part : parts_) {
        if (done == size || offset >= size_) {
            break;
        }
        if (offset >= part.start + part.size) {
            continue;
        }
        while (done < size && offset < part.start + part.size) {
            const std::uint64_t inPart = offset - part.start;
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, part.size - inPart));
            const ssize_t got = ::pread(part.fd.get(), data + done, want, static_cast<off_t>(inPart));
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return -errno;
            }
            if (got == 0) {
                return static_cast<std::int64_t>(done);  // the file shrank under us
            }
            done += static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
    }
    return static_cast<std::int64_t>(done);
}

HRESULT FileInStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    if (size == 0 || position_ >= size_) {
        return S_OK;
    }
    auto* out = static_cast<std::uint8_t*>(data);
    std::size_t done = 0;
    // A hit returns only what the block still holds, even if more was asked for: with a full block
    // from 0, position_ 65530 and size 100 give 6 bytes, and the next call continues from there.
    // Callers must therefore go by processed.
    if (position_ >= blockStart_ && position_ < blockStart_ + blockLength_) {
        const auto from = static_cast<std::size_t>(position_ - blockStart_);
        done = std::min<std::size_t>(size, blockLength_ - from);
        std::memcpy(out, block_.get() + from, done);
    } else if (size < kBlockSize / 2) {
        if (!block_) {
            block_.reset(new (std::nothrow) std::uint8_t[kBlockSize]);
            if (!block_) {
                return E_OUTOFMEMORY;
            }
        }
        // The whole block is requested however small the read is, so the reads that follow can be
        // served from memory.
        const std::int64_t got = readAt(position_, block_.get(), kBlockSize);
        if (got < 0) {
            // A failed refill may already have overwritten part of the block, so its old range
            // must not be served again.
            blockLength_ = 0;
            return hresultFromErrno(static_cast<int>(-got));
        }
        blockStart_ = position_;
        blockLength_ = static_cast<std::size_t>(got);
        done = std::min<std::size_t>(size, blockLength_);
        std::memcpy(out, block_.get(), done);
    } else {
        // Large reads go straight to the caller's memory and leave the block and its range as they
        // were.
        const std::int64_t got = readAt(position_, out, size);
        if (got < 0) {
            return hresultFromErrno(static_cast<int>(-got));
        }
        done = static_cast<std::size_t>(got);
    }
    position_ += done;
    if (processed != nullptr) {
        *processed = static_cast<std::uint32_t>(done);
    }
    return S_OK;
}

HRESULT FileInStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    return seekStream(offset, origin, size_, position_, newPosition);
}

HRESULT FileInStream::GetSize(std::uint64_t* size) noexcept {
    if (size == nullptr) {
        return E_INVALIDARG;
    }
    *size = size_;
    return S_OK;
}

}  // namespace bit7z::streams
