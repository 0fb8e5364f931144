// Output to a file descriptor through a large buffer; writes go out with pwrite at the
// stream's own position, so seeking costs no system call.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <memory>

namespace bit7z::streams {

class FileOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    // Takes ownership of an open, writable descriptor.
    static engine::ComPtr<FileOutStream> adopt(int fd);

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT SetSize(std::uint64_t newSize) noexcept override;

    // Writes out what is buffered; S_OK or the error of the first failed write.
    engine::HRESULT flush() noexcept;
    // Flushes and closes the descriptor; later writes fail. Returns the first error seen.
    engine::HRESULT close() noexcept;
    int descriptor() const noexcept { return fd_; }
    // Whether a write, a resize or the close has failed.
    bool failed() const noexcept { return error_ != engine::S_OK; }

private:
    explicit FileOutStream(int fd) noexcept : fd_(fd) {}
    ~FileOutStream() override;

    engine::HRESULT writeOut(const std::uint8_t* data, std::size_t size, std::uint64_t offset) noexcept;

    int fd_;
    std::uint64_t position_ = 0;
    std::uint64_t end_ = 0;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::uint64_t bufferStart_ = 0;
    std::size_t buffered_ = 0;
    engine::HRESULT error_ = engine::S_OK;
};

}  // namespace bit7z::streams
