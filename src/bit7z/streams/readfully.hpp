// Reading a stream of the engine's interface in full, for the few own readers of archive
// structures (the zip comment, the ISO directory records).
#pragma once

#include "bit7z/engine/interfaces.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace bit7z::streams {

// Reads exactly size bytes from where the stream stands; false when they are not all there.
inline bool readFully(engine::IInStream& stream, void* into, std::size_t size) {
    auto* data = static_cast<unsigned char*>(into);
    while (size > 0) {
        std::uint32_t got = 0;
        const auto asked = static_cast<std::uint32_t>(std::min<std::size_t>(size, 1U << 20));
        if (stream.Read(data, asked, &got) != engine::S_OK || got == 0) {
            return false;
        }
        data += got;
        size -= got;
    }
    return true;
}

}  // namespace bit7z::streams
