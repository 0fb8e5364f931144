// Output to a file descriptor through a large buffer; writes go out with pwrite at the
// stream's own position, so seeking costs no system call.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "platform/descriptor.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace bit7z::streams {

class FileOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    // Takes an open, writable descriptor. What is still buffered when the stream goes without
    // flush() or close() is dropped: its writers close it, or remove the file.
    static engine::ComPtr<FileOutStream> adopt(arcbridge::platform::Descriptor fd);

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

    // Writes out what is buffered; S_OK or the error of the first failed write.
    engine::HRESULT flush() noexcept;
    // Flushes and closes the descriptor; later writes fail. Returns the first error seen.
    engine::HRESULT close() noexcept;
    int descriptor() const noexcept { return fd_.get(); }
    // Whether a write, a resize or the close has failed.
    bool failed() const noexcept { return error_ != engine::S_OK; }

private:
    explicit FileOutStream(arcbridge::platform::Descriptor fd) noexcept : fd_(std::move(fd)) {}
    ~FileOutStream() override = default;

    engine::HRESULT writeOut(const std::uint8_t* data, std::size_t size, std::uint64_t offset) noexcept;

    arcbridge::platform::Descriptor fd_;
    std::uint64_t position_ = 0;
    std::uint64_t end_ = 0;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::size_t buffered_ = 0;
    engine::HRESULT error_ = engine::S_OK;
};

}  // namespace bit7z::streams
