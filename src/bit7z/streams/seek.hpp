// The position a Seek asks for, shared by every seekable stream of the wrapper.
#pragma once

#include "bit7z/engine/com.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cerrno>
#include <cstdint>

namespace bit7z::streams {

// Moves position as IInStream::Seek and IOutStream::Seek ask (end: the stream's size) and
// reports it in newPosition when given; a bad origin or a seek before the start changes
// nothing and gets the engine's answer.
inline engine::HRESULT seekStream(std::int64_t offset, std::uint32_t origin, std::uint64_t end, std::uint64_t& position,
                                  std::uint64_t* newPosition) noexcept {
    std::int64_t base = 0;
    switch (origin) {
    case engine::kSeekSet: break;
    case engine::kSeekCur: base = static_cast<std::int64_t>(position); break;
    case engine::kSeekEnd: base = static_cast<std::int64_t>(end); break;
    default: return engine::E_INVALIDARG;
    }
    if (offset < 0 && -offset > base) {
        return engine::hresultFromErrno(EINVAL);
    }
    position = static_cast<std::uint64_t>(base + offset);
    if (newPosition != nullptr) {
        *newPosition = position;
    }
    return engine::S_OK;
}

}  // namespace bit7z::streams
