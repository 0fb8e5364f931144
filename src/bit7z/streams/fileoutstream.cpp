#include "bit7z/streams/fileoutstream.hpp"

#include "bit7z/streams/seek.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unistd.h>

namespace bit7z::streams {

using namespace engine;

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

ComPtr<FileOutStream> FileOutStream::adopt(arcbridge::platform::Descriptor fd) {
    return ComPtr<FileOutStream>::share(new FileOutStream(std::move(fd)));
}

HRESULT FileOutStream::writeOut(const std::uint8_t* data, std::size_t size, std::uint64_t offset) noexcept {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_.get(), data, size, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return error_ = hresultFromErrno(errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += static_cast<std::uint64_t>(written);
    }
    return S_OK;
}

HRESULT FileOutStream::flush() noexcept {
    if (buffered_ == 0 || error_ != S_OK) {
        // The buffer is emptied on failure as well: bytes that could not be written are dropped,
        // not tried again.
        buffered_ = 0;
        return error_;
    }
    const HRESULT result = writeOut(buffer_.get(), buffered_, bufferStart_);
    buffered_ = 0;
    return result;
}

HRESULT FileOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    if (!fd_.valid()) {
        return error_ != S_OK ? error_ : E_FAIL;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Appending to what is buffered keeps small writes in memory; anything else goes out.
    if (buffered_ > 0 && (bufferStart_ + buffered_ != position_ || buffered_ + size > kBufferSize)) {
        if (const HRESULT result = flush(); result != S_OK) {
            return result;
        }
    }
    if (size >= kBufferSize) {
        if (const HRESULT result = writeOut(bytes, size, position_); result != S_OK) {
            return result;
        }
    } else if (size > 0) {
        if (!buffer_) {
            buffer_.reset(new (std::nothrow) std::uint8_t[kBufferSize]);
            if (!buffer_) {
                return E_OUTOFMEMORY;
            }
        }
        if (buffered_ == 0) {
            bufferStart_ = position_;
        }
        std::memcpy(buffer_.get() + buffered_, bytes, size);
        buffered_ += size;
    }
    position_ += size;
    end_ = std::max(end_, position_);
    if (processed != nullptr) {
        *processed = size;
    }
    return S_OK;
}

HRESULT FileOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    return seekStream(offset, origin, end_, position_, newPosition);
}

HRESULT FileOutStream::SetSize(std::uint64_t newSize) noexcept {
    if (const HRESULT result = flush(); result != S_OK) {
        return result;
    }
    if (::ftruncate(fd_.get(), static_cast<off_t>(newSize)) != 0) {
        return error_ = hresultFromErrno(errno);
    }
    end_ = newSize;
    return S_OK;
}

HRESULT FileOutStream::close() noexcept {
    if (!fd_.valid()) {
        return error_;
    }
    flush();
    if (const int closeError = fd_.close(); closeError != 0 && error_ == S_OK) {
        error_ = hresultFromErrno(closeError);
    }
    return error_;
}

}  // namespace bit7z::streams
