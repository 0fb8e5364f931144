// One input file's data as the engine reads it, checked against what the walk found: the file
// is opened without following a link and without blocking (a FIFO put in its place cannot hang
// the compression), and must be the regular file of the walk's device and inode, size and
// modification time. What it gives is at most the size the entry declares; a file that ends
// short of it, or whose size or times differ once it has been read, is reported as changed.
#pragma once

#include "bit7z/compress/inputitem.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "platform/descriptor.h"

#include <functional>
#include <sys/stat.h>

namespace bit7z::compress {

class InputStream final : public engine::ComObject<engine::ISequentialInStream, engine::IStreamGetSize> {
public:
    // Called once, the first time the file is seen to change while it is read.
    using ChangeReport = std::function<void()>;

    // The item's file in the folder of the descriptor. Throws BitException naming the file when it
    // cannot be opened, and with kChangedAsRead when it is not the file the walk found.
    static engine::ComPtr<InputStream> open(int folder, const InputItem& item, ChangeReport changed);

    InputStream(arcbridge::platform::Descriptor fd, const struct stat& opened, std::uint64_t size,
                ChangeReport changed) noexcept
        : fd_(std::move(fd)), opened_(opened), size_(size), changed_(std::move(changed)) {}

    engine::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT GetSize(std::uint64_t* size) noexcept override;

private:
    void reportChange() noexcept;
    // Once the declared size is read: the file must still be as it was opened.
    void checkEnd() noexcept;

    arcbridge::platform::Descriptor fd_;
    struct stat opened_;
    std::uint64_t size_;
    std::uint64_t done_ = 0;
    bool ended_ = false;
    ChangeReport changed_;
};

}  // namespace bit7z::compress
