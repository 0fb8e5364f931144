/*
 * Forwards writes and seeks to the caller's std::ostream, which keeps the position itself, and
 * turns its failures into result codes.
 */
#include "bit7z/streams/stdoutstream.hpp"

namespace bit7z::streams {

using namespace engine;

HRESULT StdOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    // The caller may have enabled exceptions on the stream; one leaving this noexcept method would
    // end the process.
    try {
        output_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    } catch (...) {
        return E_FAIL;
    }
    // Without exceptions a failure shows only in the stream's state, which also stays failed for
    // later writes until it is cleared.
    if (!output_) {
        return E_FAIL;
    }
    if (processed != nullptr) {
        *processed = size;
    }
    return S_OK;
}

HRESULT StdOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    std::ios_base::seekdir direction = std::ios_base::beg;
    switch (origin) {
    case kSeekSet: break;
    case kSeekCur: direction = std::ios_base::cur; break;
    case kSeekEnd: direction = std::ios_base::end; break;
    default: return E_INVALIDARG;
    }
    try {
        output_.seekp(static_cast<std::streamoff>(offset), direction);
        const std::streampos position = output_.tellp();
        // tellp gives -1 on a stream that has failed or cannot report a position.
        if (!output_ || position < 0) {
            return E_FAIL;
        }
        if (newPosition != nullptr) {
            *newPosition = static_cast<std::uint64_t>(static_cast<std::streamoff>(position));
        }
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT StdOutStream::SetSize(std::uint64_t /*newSize*/) noexcept { return E_NOTIMPL; }

}  // namespace bit7z::streams
