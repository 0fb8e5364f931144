// Archive input read with pread: one file, or the numbered volumes of a split set (name.001,
// name.002 ...) read as one stream. Small reads are served from a read-ahead block, because
// handlers parse headers in many small reads.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "platform/descriptor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bit7z::streams {

class FileInStream final : public engine::ComObject<engine::IInStream, engine::IStreamGetSize> {
public:
    // Opens the files in order as one stream; throws BitException with the errno of a file
    // that cannot be opened.
    static engine::ComPtr<FileInStream> open(const std::vector<std::string>& paths);
    // The archive at path; a path ending in ".001" is joined with the volumes that follow it.
    static engine::ComPtr<FileInStream> openArchive(const std::string& path);

    engine::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;
    engine::HRESULT GetSize(std::uint64_t* size) noexcept override;

private:
    FileInStream() = default;
    ~FileInStream() override = default;

    struct Part {
        arcbridge::platform::Descriptor fd;
        std::uint64_t start;
        std::uint64_t size;
    };

    // Reads at the absolute offset across the parts; returns the bytes read or -errno.
    std::int64_t readAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) const noexcept;

    std::vector<Part> parts_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::unique_ptr<std::uint8_t[]> block_;
    std::uint64_t blockStart_ = 0;
    std::size_t blockLength_ = 0;
};

}  // namespace bit7z::streams
