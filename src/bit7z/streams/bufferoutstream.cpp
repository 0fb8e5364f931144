#include "bit7z/streams/bufferoutstream.hpp"

#include "bit7z/streams/seek.hpp"

#include <cstring>
#include <new>

namespace bit7z::streams {

using namespace engine;

HRESULT BufferOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    try {
        if (position_ + size > buffer_.size()) {
            buffer_.resize(static_cast<std::size_t>(position_ + size));
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (size > 0) {
        std::memcpy(buffer_.data() + position_, data, size);
    }
    position_ += size;
    if (processed != nullptr) {
        *processed = size;
    }
    return S_OK;
}

HRESULT BufferOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    return seekStream(offset, origin, buffer_.size(), position_, newPosition);
}

HRESULT BufferOutStream::SetSize(std::uint64_t newSize) noexcept {
    try {
        buffer_.resize(static_cast<std::size_t>(newSize));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace bit7z::streams
