// Output into a caller's byte vector, seekable so that formats which rewrite their header at
// the end (7z) can be written to memory too.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

namespace bit7z::streams {

class BufferOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    static engine::ComPtr<BufferOutStream> create(buffer_t& buffer) {
        return engine::makeComObject<BufferOutStream>(buffer);
    }
    explicit BufferOutStream(buffer_t& buffer) noexcept : buffer_(buffer) {}

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

private:
    buffer_t& buffer_;
    std::uint64_t position_ = 0;
};

}  // namespace bit7z::streams
