// The position a Seek asks for, shared by every seekable stream of the wrapper.
#pragma once

#include "bit7z/engine/com.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cerrno>
#include <cstdint>

namespace bit7z::streams {

// S_OK with the new position in result, or the engine's answer to a bad origin or a seek
// before the start.
inline engine::HRESULT seekTarget(std::int64_t offset, std::uint32_t origin, std::uint64_t current,
                                  std::uint64_t end, std::uint64_t& result) noexcept {
    std::int64_t base = 0;
    switch (origin) {
    case engine::kSeekSet: break;
    case engine::kSeekCur: base = static_cast<std::int64_t>(current); break;
    case engine::kSeekEnd: base = static_cast<std::int64_t>(end); break;
    default: return engine::E_INVALIDARG;
    }
    if (offset < 0 && -offset > base) {
        return engine::hresultFromErrno(EINVAL);
    }
    result = static_cast<std::uint64_t>(base + offset);
    return engine::S_OK;
}

}  // namespace bit7z::streams
