#include "bit7z/streams/decodedstream.hpp"

#include "bit7z/archive/memorylimit.hpp"
#include "bit7z/streams/bytepipe.hpp"
#include "bit7z/streams/seek.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>

namespace bit7z::streams {

using namespace engine;

namespace {

constexpr std::uint32_t kSkipChunk = 1u << 20;

std::atomic<std::uint64_t> passes{0};

}  // namespace

// What the worker of one pass and the reader share: the decoded bytes and the pass's outcome.
struct DecodedStream::Channel {
    std::shared_ptr<BytePipe> pipe = std::make_shared<BytePipe>();
    std::atomic<std::uint64_t> packed{0};
    std::mutex mutex;
    std::int32_t result = kResultOk;

    void noteResult(std::int32_t operationResult) {
        const std::lock_guard lock(mutex);
        if (result == kResultOk) {
            result = operationResult;
        }
    }

    // A handler that gives up without a verdict on the stream (S_FALSE, a failed read) leaves
    // it unchecked: that is damage as far as the reader can tell.
    void end(HRESULT extractResult) {
        if (extractResult != S_OK) {
            noteResult(kResultDataError);
        }
        pipe->closeWriting();
    }

    std::int32_t outcome() {
        const std::lock_guard lock(mutex);
        return result;
    }
};

namespace {

// The outer handler's extraction of its one item into the pipe. The handlers of these formats
// count the archive's bytes read in their progress, which is what the caller reports. A
// decoder's memory is bounded as in every other extraction.
class PassCallback final : public ComObject<IArchiveExtractCallback, IArchiveRequestMemoryUseCallback> {
public:
    explicit PassCallback(std::shared_ptr<DecodedStream::Channel> channel) : channel_(std::move(channel)) {}

    HRESULT SetTotal(std::uint64_t) noexcept override { return S_OK; }
    HRESULT SetCompleted(const std::uint64_t* completed) noexcept override {
        if (completed != nullptr) {
            channel_->packed.store(*completed, std::memory_order_relaxed);
        }
        return S_OK;
    }
    HRESULT GetStream(std::uint32_t, ISequentialOutStream** stream, std::int32_t askMode) noexcept override {
        *stream = nullptr;
        if (askMode != kAskExtract) {
            return S_OK;
        }
        try {
            *stream = makeComObject<PipeWriter>(channel_->pipe).detach();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT PrepareOperation(std::int32_t) noexcept override { return S_OK; }
    HRESULT RequestMemoryUse(std::uint32_t, std::uint32_t, std::uint32_t, const wchar_t*, std::uint64_t requiredSize,
                             std::uint64_t* allowedSize, std::uint32_t* answerFlags) noexcept override {
        if (allowedSize == nullptr || answerFlags == nullptr) {
            return E_INVALIDARG;
        }
        *allowedSize = archive::memoryUseLimit();
        *answerFlags = requiredSize <= *allowedSize ? kMemoryUseAllow : 0;
        return S_OK;
    }
    HRESULT SetOperationResult(std::int32_t result) noexcept override {
        channel_->noteResult(result);
        return S_OK;
    }

private:
    std::shared_ptr<DecodedStream::Channel> channel_;
};

}  // namespace

ComPtr<DecodedStream> DecodedStream::create(ComPtr<IInArchive> outer) {
    return makeComObject<DecodedStream>(std::move(outer));
}

DecodedStream::DecodedStream(ComPtr<IInArchive> outer) : outer_(std::move(outer)) {}

DecodedStream::~DecodedStream() { stop(); }

HRESULT DecodedStream::startPass() noexcept {
    try {
        auto channel = std::make_shared<Channel>();
        const ComPtr<PassCallback> callback = makeComObject<PassCallback>(channel);
        worker_ = std::thread([outer = outer_, channel, callback] {
            const std::uint32_t item = 0;
            channel->end(outer->Extract(&item, 1, 0, callback.get()));
        });
        channel_ = std::move(channel);
        passes.fetch_add(1, std::memory_order_relaxed);
    } catch (const std::system_error& error) {
        return hresultFromErrno(error.code().value());
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    handedOut_ = 0;
    return S_OK;
}

void DecodedStream::stop() noexcept {
    if (!channel_) {
        return;
    }
    channel_->pipe->closeReading();
    if (worker_.joinable()) {
        worker_.join();
    }
    channel_.reset();
    handedOut_ = 0;
}

HRESULT DecodedStream::skip(std::uint64_t count) noexcept {
    while (count > 0) {
        const std::uint32_t got =
            channel_->pipe->discard(static_cast<std::uint32_t>(std::min<std::uint64_t>(count, kSkipChunk)));
        if (got == 0) {
            reachedEnd();
            break;
        }
        handedOut_ += got;
        count -= got;
    }
    return S_OK;
}

HRESULT DecodedStream::Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept {
    if (processed != nullptr) {
        *processed = 0;
    }
    if (!channel_ || position_ < handedOut_) {
        stop();
        if (const HRESULT started = startPass(); started != S_OK) {
            return started;
        }
    }
    if (position_ > handedOut_) {
        skip(position_ - handedOut_);
        if (position_ > handedOut_) {
            return S_OK;  // past the end
        }
    }
    std::uint32_t got = 0;
    if (size > 0) {
        got = channel_->pipe->read(static_cast<std::uint8_t*>(data), size);
        if (got == 0) {
            reachedEnd();
        }
    }
    handedOut_ += got;
    position_ += got;
    if (processed != nullptr) {
        *processed = got;
    }
    return S_OK;
}

HRESULT DecodedStream::Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept {
    return seekStream(offset, origin, kUnknownSize, position_, newPosition);
}

std::uint64_t DecodedStream::packedRead() const noexcept {
    return channel_ ? channel_->packed.load(std::memory_order_relaxed) : 0;
}

void DecodedStream::reachedEnd() noexcept {
    // The pipe gives nothing more only once the worker has noted its pass's outcome.
    if (!verdict_) {
        verdict_ = channel_->outcome();
    }
}

std::int32_t DecodedStream::finish() noexcept {
    if (!channel_) {
        return kResultOk;
    }
    while (const std::uint32_t got = channel_->pipe->discard(kSkipChunk)) {
        handedOut_ += got;
    }
    reachedEnd();
    return *verdict_;
}

std::int32_t DecodedStream::verdict() noexcept { return verdict_ ? *verdict_ : finish(); }

std::uint64_t DecodedStream::passesStarted() noexcept { return passes.load(std::memory_order_relaxed); }

}  // namespace bit7z::streams
