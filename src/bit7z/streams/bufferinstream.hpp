// Input from a byte vector that the caller keeps alive while the archive is open.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

namespace bit7z::streams {

class BufferInStream final : public engine::ComObject<engine::IInStream, engine::IStreamGetSize> {
public:
    static engine::ComPtr<BufferInStream> create(const buffer_t& buffer) {
        return engine::makeComObject<BufferInStream>(buffer);
    }
    explicit BufferInStream(const buffer_t& buffer) noexcept : buffer_(buffer) {}

    engine::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT GetSize(std::uint64_t* size) noexcept override;

private:
    const buffer_t& buffer_;
    std::uint64_t position_ = 0;
};

}  // namespace bit7z::streams
