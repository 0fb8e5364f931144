#include "bit7z/streams/bytepipe.hpp"

#include <algorithm>
#include <cstring>

namespace bit7z::streams {

using namespace engine;

HRESULT BytePipe::write(const void* data, std::uint32_t size, std::uint32_t* processed) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t done = 0;
    std::unique_lock lock(mutex_);
    while (done < size) {
        writerWants_ = std::min(std::size_t{size - done}, kWakeBatch);
        writable_.wait(lock, [&] { return readingClosed_ || ring_.size() - filled_ >= writerWants_; });
        writerWants_ = 0;
        if (readingClosed_) {
            break;
        }
        const std::size_t tail = (head_ + filled_) % ring_.size();
        const std::size_t count = std::min({ring_.size() - filled_, ring_.size() - tail, std::size_t{size - done}});
        std::memcpy(ring_.data() + tail, bytes + done, count);
        filled_ += count;
        done += static_cast<std::uint32_t>(count);
        if (readerWants_ != 0 && filled_ >= readerWants_) {
            readable_.notify_one();
        }
    }
    if (processed != nullptr) {
        *processed = done;
    }
    return readingClosed_ ? E_ABORT : S_OK;
}

std::uint32_t BytePipe::read(void* data, std::uint32_t size) { return take(static_cast<std::uint8_t*>(data), size); }

std::uint32_t BytePipe::discard(std::uint32_t size) { return take(nullptr, size); }

std::uint32_t BytePipe::take(std::uint8_t* data, std::uint32_t size) {
    std::unique_lock lock(mutex_);
    if (size == 0) {
        return 0;
    }
    // Two waiting sides would need a capacity below two batches.
    static_assert(kCapacity >= 2 * kWakeBatch);
    readerWants_ = std::min(std::size_t{size}, kWakeBatch);
    readable_.wait(lock, [&] { return writingClosed_ || filled_ >= readerWants_; });
    readerWants_ = 0;
    const std::size_t count = std::min({filled_, ring_.size() - head_, std::size_t{size}});
    if (data != nullptr) {
        std::memcpy(data, ring_.data() + head_, count);
    }
    head_ = (head_ + count) % ring_.size();
    filled_ -= count;
    if (writerWants_ != 0 && ring_.size() - filled_ >= writerWants_) {
        writable_.notify_one();
    }
    return static_cast<std::uint32_t>(count);
}

void BytePipe::closeWriting() {
    const std::lock_guard lock(mutex_);
    writingClosed_ = true;
    readable_.notify_all();
}

void BytePipe::closeReading() {
    const std::lock_guard lock(mutex_);
    readingClosed_ = true;
    writable_.notify_all();
}

HRESULT PipeWriter::Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    return pipe_->write(data, size, processed);
}

HRESULT PipeReader::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    const std::uint32_t got = pipe_->read(data, size);
    if (processed != nullptr) {
        *processed = got;
    }
    return S_OK;
}

}  // namespace bit7z::streams
