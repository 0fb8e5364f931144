// Output into a caller's byte vector, seekable so that formats which rewrite their header at
// the end (7z) can be written to memory too.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>

namespace bit7z::streams {

class BufferOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    // expectedSize: what the data should come to, as an archive declares it (0: unknown). It is
    // trusted only as far as the data bear it out: the buffer's capacity stays below eight
    // times the bytes written, and is exact when the declaration is true.
    static engine::ComPtr<BufferOutStream> create(buffer_t& buffer, std::uint64_t expectedSize = 0) {
        return engine::makeComObject<BufferOutStream>(buffer, expectedSize);
    }
    BufferOutStream(buffer_t& buffer, std::uint64_t expectedSize) noexcept
        : buffer_(buffer), expectedSize_(expectedSize) {}

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

private:
    // Makes room for end bytes; throws std::bad_alloc.
    void reserveFor(std::uint64_t end);

    buffer_t& buffer_;
    std::uint64_t expectedSize_;
    std::uint64_t position_ = 0;
};

}  // namespace bit7z::streams
