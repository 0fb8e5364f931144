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
        writable_.wait(lock, [&] { return readingClosed_ || filled_ < ring_.size(); });
        if (readingClosed_) {
            break;
        }
        const std::size_t tail = (head_ + filled_) % ring_.size();
        const std::size_t count = std::min({ring_.size() - filled_, ring_.size() - tail, std::size_t{size - done}});
        std::memcpy(ring_.data() + tail, bytes + done, count);
        filled_ += count;
        done += static_cast<std::uint32_t>(count);
        readable_.notify_one();
    }
    if (processed != nullptr) {
        *processed = done;
    }
    return readingClosed_ ? E_ABORT : S_OK;
}

std::uint32_t BytePipe::read(void* data, std::uint32_t size) {
    std::unique_lock lock(mutex_);
    readable_.wait(lock, [&] { return writingClosed_ || filled_ > 0; });
    const std::size_t count = std::min({filled_, ring_.size() - head_, std::size_t{size}});
    std::memcpy(data, ring_.data() + head_, count);
    head_ = (head_ + count) % ring_.size();
    filled_ -= count;
    writable_.notify_one();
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
