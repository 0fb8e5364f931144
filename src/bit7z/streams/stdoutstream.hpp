// Output into a caller's std::ostream, from its current position. Seeking is passed on, so
// that a seekable stream (a file or string stream) can receive any format.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <ostream>

namespace bit7z::streams {

class StdOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    static engine::ComPtr<StdOutStream> create(std::ostream& output) {
        return engine::makeComObject<StdOutStream>(output);
    }
    explicit StdOutStream(std::ostream& output) noexcept : output_(output) {}

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    // A std::ostream cannot be truncated; growing is done by writing.
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

private:
    std::ostream& output_;
};

}  // namespace bit7z::streams
