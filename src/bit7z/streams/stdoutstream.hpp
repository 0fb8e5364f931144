// Output into a caller's std::ostream, from its current position. The stream keeps its own
// position, so that a stream without one (std::cout on a pipe) takes the formats written in one
// pass, whose writers still ask where they are; other seeks are passed on, so that a seekable
// stream (a file or string stream) can receive any format.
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
    explicit StdOutStream(std::ostream& output) noexcept;

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    // A std::ostream cannot be truncated; growing is done by writing.
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

private:
    std::ostream& output_;
    // Where the archive starts in the stream; -1 for a stream without positions.
    std::streamoff start_ = -1;
    std::uint64_t position_ = 0;  // from the archive's start
    std::uint64_t end_ = 0;  // of what was written
};

}  // namespace bit7z::streams
