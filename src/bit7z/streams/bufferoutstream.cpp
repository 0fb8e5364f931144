#include "bit7z/streams/bufferoutstream.hpp"

#include "bit7z/streams/seek.hpp"

#include <algorithm>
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
            reserveFor(position_ + size);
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

void BufferOutStream::reserveFor(std::uint64_t end) {
    const std::uint64_t capacity = buffer_.capacity();
    if (end <= capacity) {
        return;
    }
    if (expectedSize_ < end) {
        buffer_.reserve(static_cast<std::size_t>(std::max(end, 2 * capacity)));
        return;
    }
    // While the declaration covers the data, the steps are the declared size divided by powers
    // of eight, the smallest that holds them: never eight times more than the data, and a
    // true declaration ends exact after copies of a seventh of it.
    std::uint64_t step = expectedSize_;
    while (step / 8 >= end) {
        step /= 8;
    }
    buffer_.reserve(static_cast<std::size_t>(step));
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
