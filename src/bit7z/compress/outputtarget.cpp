// The targets that need no file of their own: a caller's stream and a caller's byte vector.
#include "bit7z/compress/outputtarget.hpp"

#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "bit7z/streams/fileoutstream.hpp"
#include "bit7z/streams/stdoutstream.hpp"

#include <cerrno>
#include <unistd.h>

namespace bit7z::compress {

namespace {

// Lends the caller's stream to the engine. The stream is not owned and must outlive the target;
// there is nothing to move into place, so commit() only flushes and checks.
class StreamTarget final : public OutputTarget {
public:
    explicit StreamTarget(std::ostream& output) : output_(output), stream_(streams::StdOutStream::create(output)) {}

    engine::IOutStream* stream() const noexcept override { return stream_.get(); }
    void commit() override {
        output_.flush();
        // A failed flush or an earlier failed write shows only in the stream's state, which
        // carries no errno, so EIO stands for it.
        if (!output_) {
            throw compressionError(engine::hresultFromErrno(EIO));
        }
    }

private:
    std::ostream& output_;
    engine::ComPtr<streams::StdOutStream> stream_;
};

class BufferTarget final : public OutputTarget {
public:
    explicit BufferTarget(buffer_t& output) : output_(output), stream_(streams::BufferOutStream::create(bytes_)) {}

    engine::IOutStream* stream() const noexcept override { return stream_.get(); }
    // The swap copies nothing; the vector's former content moves into bytes_ and goes with the
    // target.
    void commit() override { output_.swap(bytes_); }

private:
    buffer_t& output_;
    // Declared before stream_, which writes into it: members are built in this order and destroyed
    // in reverse.
    buffer_t bytes_;
    engine::ComPtr<streams::BufferOutStream> stream_;
};

}  // namespace

std::unique_ptr<OutputTarget> makeStreamTarget(std::ostream& output) { return std::make_unique<StreamTarget>(output); }

std::unique_ptr<OutputTarget> makeBufferTarget(buffer_t& output) { return std::make_unique<BufferTarget>(output); }

// Runs all three steps even after a failure, so that the file is closed in any case; the earliest
// error wins.
engine::HRESULT finishFile(streams::FileOutStream& stream) noexcept {
    // Must precede fsync(), which only reaches data already handed to the system.
    const engine::HRESULT flushed = stream.flush();
    // Some file systems cannot sync (EINVAL, EROFS); the data is then as safe as they allow.
    const int fd = stream.descriptor();
    const engine::HRESULT synced = fd < 0 || ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS
                                       ? engine::S_OK
                                       : engine::hresultFromErrno(errno);
    const engine::HRESULT closed = stream.close();
    if (flushed != engine::S_OK) {
        return flushed;
    }
    return synced != engine::S_OK ? synced : closed;
}

}  // namespace bit7z::compress
