/*
 * Serves reads from a byte vector it only refers to; Read and Seek share position_ as the place of
 * the next byte.
 */
#include "bit7z/streams/bufferinstream.hpp"

#include "bit7z/streams/seek.hpp"

#include <algorithm>
#include <cstring>

namespace bit7z::streams {

using namespace engine;

HRESULT BufferInStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    // Seek can leave position_ past the end, so the subtraction is guarded: with 10 bytes and
    // position_ 12, left is 0 and the read succeeds with zero bytes.
    const std::uint64_t left = position_ < buffer_.size() ? buffer_.size() - position_ : 0;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left));
    if (count > 0) {
        std::memcpy(data, buffer_.data() + position_, count);
    }
    position_ += count;
    if (processed != nullptr) {
        *processed = count;
    }
    return S_OK;
}

HRESULT BufferInStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    return seekStream(offset, origin, buffer_.size(), position_, newPosition);
}

HRESULT BufferInStream::GetSize(std::uint64_t* size) noexcept {
    if (size == nullptr) {
        return E_INVALIDARG;
    }
    *size = buffer_.size();
    return S_OK;
}

}  // namespace bit7z::streams
