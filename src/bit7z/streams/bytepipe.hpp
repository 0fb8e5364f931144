// A bounded pipe of bytes between two threads, for the engine calls that push data on one
// side while another engine call pulls it on the other (a one-stream archive decoded into the
// tar handler, a tar written into a one-stream compressor). Memory stays at the capacity.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace bit7z::streams {

class BytePipe {
public:
    static constexpr std::size_t kCapacity = std::size_t{2} << 20;
    // A waiting side is woken once this much is there for it (or all it asked for, when less,
    // or the other side closed): one wake-up per batch, not per call, keeps the two threads
    // from trading the processor at every small write and read.
    static constexpr std::size_t kWakeBatch = std::size_t{256} << 10;

    BytePipe() : ring_(kCapacity) {}

    // Blocks while the pipe is full. E_ABORT once the reading side closed; processed counts
    // what was taken before.
    engine::HRESULT write(const void* data, std::uint32_t size, std::uint32_t* processed);
    // Blocks while the pipe is empty; 0 once the writing side closed and everything was read.
    std::uint32_t read(void* data, std::uint32_t size);
    // As read, dropping the bytes instead of copying them out.
    std::uint32_t discard(std::uint32_t size);
    // Each side says it is done; the other side's waits end.
    void closeWriting();
    void closeReading();

private:
    std::uint32_t take(std::uint8_t* data, std::uint32_t size);

    std::mutex mutex_;
    std::condition_variable readable_;
    std::condition_variable writable_;
    std::vector<std::uint8_t> ring_;
    std::size_t head_ = 0;
    std::size_t filled_ = 0;
    // What a waiting side waits for (bytes to read, room to write); 0 while it does not wait.
    std::size_t readerWants_ = 0;
    std::size_t writerWants_ = 0;
    bool writingClosed_ = false;
    bool readingClosed_ = false;
};

// The writing side as an engine output stream.
class PipeWriter final : public engine::ComObject<engine::ISequentialOutStream> {
public:
    explicit PipeWriter(std::shared_ptr<BytePipe> pipe) : pipe_(std::move(pipe)) {}
    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;

private:
    std::shared_ptr<BytePipe> pipe_;
};

// The reading side as an engine input stream.
class PipeReader final : public engine::ComObject<engine::ISequentialInStream> {
public:
    explicit PipeReader(std::shared_ptr<BytePipe> pipe) : pipe_(std::move(pipe)) {}
    engine::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;

private:
    std::shared_ptr<BytePipe> pipe_;
};

}  // namespace bit7z::streams
