#include "bit7z/streams/stdoutstream.hpp"

#include <algorithm>

namespace bit7z::streams {

using namespace engine;

StdOutStream::StdOutStream(std::ostream& output) noexcept : output_(output) {
    try {
        // Asked of the buffer itself, so that a stream without positions is not marked failed.
        if (output_.rdbuf() != nullptr) {
            start_ =
                static_cast<std::streamoff>(output_.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::out));
        }
    } catch (...) {
        start_ = -1;
    }
}

HRESULT StdOutStream::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    try {
        output_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    } catch (...) {
        return E_FAIL;
    }
    if (!output_) {
        return E_FAIL;
    }
    position_ += size;
    end_ = std::max(end_, position_);
    if (processed != nullptr) {
        *processed = size;
    }
    return S_OK;
}

HRESULT StdOutStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    std::int64_t base = 0;
    switch (origin) {
    case kSeekSet: break;
    case kSeekCur: base = static_cast<std::int64_t>(position_); break;
    case kSeekEnd: base = static_cast<std::int64_t>(end_); break;
    default: return E_INVALIDARG;
    }
    const std::int64_t target = base + offset;
    if (target < 0) {
        return E_INVALIDARG;
    }
    if (static_cast<std::uint64_t>(target) != position_) {
        if (start_ < 0) {
            return E_FAIL;  // the stream cannot go back or forth
        }
        try {
            output_.seekp(start_ + static_cast<std::streamoff>(target), std::ios_base::beg);
        } catch (...) {
            return E_FAIL;
        }
        if (!output_) {
            return E_FAIL;
        }
        position_ = static_cast<std::uint64_t>(target);
    }
    if (newPosition != nullptr) {
        *newPosition = position_;
    }
    return S_OK;
}

HRESULT StdOutStream::SetSize(std::uint64_t /*newSize*/) noexcept { return E_NOTIMPL; }

}  // namespace bit7z::streams
