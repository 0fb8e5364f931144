#include "bit7z/archive/tarball.hpp"

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/forwardingarchive.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z/streams/decodedstream.hpp"

#include <algorithm>
#include <optional>

namespace bit7z::archive {

using namespace engine;
using streams::DecodedStream;

namespace {

// The caller's extraction callback, with progress counted in the archive's bytes and the
// outer stream's verdict joined to the result of the last entry the run takes.
class TarballExtractCallback final : public ComObject<IArchiveExtractCallback> {
public:
    TarballExtractCallback(IArchiveExtractCallback& inner, DecodedStream& content, std::uint64_t packedSize,
                           std::optional<std::uint32_t> lastOfRun, bool takesTheLast) noexcept
        : inner_(ComPtr<IArchiveExtractCallback>::share(&inner)), content_(content), packedSize_(packedSize),
          lastOfRun_(lastOfRun), takesTheLast_(takesTheLast) {}

    // The caller's other interfaces (password, memory requests) answer for themselves.
    HRESULT QueryInterface(const GUID& id, void** object) noexcept override {
        const HRESULT own = ComObject::QueryInterface(id, object);
        return own == S_OK ? own : inner_->QueryInterface(id, object);
    }

    HRESULT SetTotal(std::uint64_t) noexcept override { return inner_->SetTotal(packedSize_); }
    HRESULT SetCompleted(const std::uint64_t* completed) noexcept override {
        if (completed == nullptr) {
            return inner_->SetCompleted(nullptr);
        }
        const std::uint64_t packed = std::min(content_.packedRead(), packedSize_);
        return inner_->SetCompleted(&packed);
    }
    HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) noexcept override {
        current_ = index;
        return inner_->GetStream(index, stream, askMode);
    }
    HRESULT PrepareOperation(std::int32_t askMode) noexcept override { return inner_->PrepareOperation(askMode); }
    HRESULT SetOperationResult(std::int32_t result) noexcept override {
        if (result == kResultOk && lastOfRun_ && current_ == *lastOfRun_) {
            result = checkOuter();
        }
        return inner_->SetOperationResult(result);
    }

    // Whether the outer stream still needs its check once the tar handler is done: the last
    // entry gave no result (one the caller did not take).
    bool outerUnchecked() const noexcept { return lastOfRun_.has_value() && !checked_; }
    // A run that takes the archive's last entry has only the stream's tail left: it decodes
    // it, so that its progress ends at the archive's size. Another run keeps its place.
    std::int32_t checkOuter() noexcept {
        checked_ = true;
        return takesTheLast_ ? content_.finish() : content_.verdict();
    }

private:
    ComPtr<IArchiveExtractCallback> inner_;
    DecodedStream& content_;
    std::uint64_t packedSize_;
    std::optional<std::uint32_t> lastOfRun_;
    bool takesTheLast_;
    std::uint32_t current_ = 0;
    bool checked_ = false;
};

class TarballArchive final : public ForwardingArchive<> {
public:
    TarballArchive(ComPtr<IInArchive> tar, ComPtr<DecodedStream> content, std::uint64_t packedSize) noexcept
        : ForwardingArchive(std::move(tar)), content_(std::move(content)), packedSize_(packedSize) {}
    ~TarballArchive() override { content_->stop(); }

    // No IOutArchive: a tarball is not edited in place.
    HRESULT QueryInterface(const GUID& id, void** object) noexcept override {
        return id == IOutArchive::iid ? ComObject<IInArchive>::QueryInterface(id, object)
                                      : ForwardingArchive::QueryInterface(id, object);
    }

    HRESULT Open(IInStream*, const std::uint64_t*, IArchiveOpenCallback*) noexcept override { return E_NOTIMPL; }
    HRESULT Close() noexcept override {
        const HRESULT result = inner_->Close();
        content_->stop();
        return result;
    }
    HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                    IArchiveExtractCallback* callback) noexcept override {
        if (callback == nullptr) {
            return E_INVALIDARG;
        }
        const bool all = count == static_cast<std::uint32_t>(-1);
        std::uint32_t items = 0;
        inner_->GetNumberOfItems(&items);
        // The outer stream's one check is at its end (gzip's CRC holds for all the entries at
        // once), and the listing read it there: its verdict is the result of the run's last
        // entry, so no run takes an entry from a damaged stream for sound, and a run that ends
        // before the archive's last entry decodes no further to learn it.
        std::optional<std::uint32_t> last;
        if (items > 0 && (all || count > 0)) {
            last = all ? items - 1 : *std::max_element(indices, indices + count);
        }
        try {
            const ComPtr<TarballExtractCallback> wrapped =
                makeComObject<TarballExtractCallback>(*callback, *content_, packedSize_, last, last == items - 1);
            const HRESULT result = inner_->Extract(indices, count, testMode, wrapped.get());
            if (result == S_OK && wrapped->outerUnchecked() && wrapped->checkOuter() != kResultOk) {
                return E_FAIL;
            }
            return result;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

private:
    ComPtr<DecodedStream> content_;
    std::uint64_t packedSize_;
};

}  // namespace

bool holdsOneStream(std::uint8_t formatId) noexcept {
    switch (formatId) {
    case 0x02:  // bzip2
    case 0x05:  // Z
    case 0x0A:  // lzma
    case 0x0B:  // lzma86
    case 0x0C:  // xz
    case 0x0E:  // zstd
    case 0xEF:  // gzip
        return true;
    default: return false;
    }
}

ComPtr<IInArchive> openTarball(const Bit7zLibrary& library, const ComPtr<IInArchive>& outer, std::uint64_t packedSize) {
    std::uint32_t items = 0;
    if (outer->GetNumberOfItems(&items) != S_OK || items != 1) {
        return {};
    }
    const ComPtr<DecodedStream> content = DecodedStream::create(outer);
    ComPtr<IInArchive> tar = LibraryAccess::createInArchive(library, kTarFormatId);
    // No open callback: without one the tar handler refuses content with no tar header at
    // its start, whatever the archive's name says.
    const HRESULT opened = tar->Open(content.get(), nullptr, nullptr);
    if (opened != S_OK) {
        content->stop();
        tar->Close();
        return {};
    }
    // The tar's end blocks are close to the stream's: reading on to the outer check costs
    // little here and spares every later run decoding the rest of the stream to learn it.
    content->finish();
    // The listing pass is over; the first run starts its own from the archive's start.
    content->stop();
    return makeComObject<TarballArchive>(std::move(tar), content, packedSize);
}

}  // namespace bit7z::archive
