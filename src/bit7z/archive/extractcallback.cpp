#include "bit7z/archive/extractcallback.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/memorylimit.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitpassword.hpp"
#include "bit7z/cancellation.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/propids.hpp"
#include "platform/utf8.h"

#include <new>

namespace bit7z::archive {

using namespace engine;

namespace {

class ExtractCallback final
    : public ComObject<IArchiveExtractCallback, ICryptoGetTextPassword, IArchiveRequestMemoryUseCallback> {
public:
    ExtractCallback(IInArchive& archive, CallbackScope& scope, ExtractTarget* target,
                    std::uint64_t archiveSize) noexcept
        : archive_(archive), scope_(scope), target_(target), archiveSize_(archiveSize) {}

    HRESULT SetTotal(std::uint64_t total) noexcept override {
        return scope_.guard([&] {
            totalAnnounced_ = true;
            scope_.setTotal(total);
            return S_OK;
        });
    }

    HRESULT SetCompleted(const std::uint64_t* completed) noexcept override {
        return scope_.guard([&] {
            if (completed == nullptr) {
                return S_OK;
            }
            // The handlers of one-stream formats that cannot tell the unpacked size (gz, bz2)
            // announce nothing and count the packed bytes read; the engine's own tool measures
            // them against the archive's size, and so does the caller.
            if (!totalAnnounced_) {
                totalAnnounced_ = true;
                scope_.setTotal(archiveSize_);
            }
            // A stop keeps no exception in the scope, so runExtraction reports it through the
            // engine's result code.
            return scope_.setProgress(*completed) ? S_OK : E_ABORT;
        });
    }

    HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) noexcept override {
        return scope_.guard([&] {
            *stream = nullptr;
            current_ = index;
            streamOpen_ = false;
            checked_ = askMode == kAskExtract || askMode == kAskTest;
            if (!checked_) {
                return S_OK;
            }
            if (scope_.handler().fileCallback()) {
                scope_.reportFile(toReportedPath(itemRawPath(archive_, index)));
            }
            if (askMode != kAskExtract || target_ == nullptr) {
                return S_OK;
            }
            ComPtr<ISequentialOutStream> out;
            try {
                out = target_->open(index);
            } catch (const std::bad_alloc&) {
                // Fails the run as a write that finds no memory does.
                return E_OUTOFMEMORY;
            }
            streamOpen_ = static_cast<bool>(out);
            *stream = out.detach();
            return S_OK;
        });
    }

    HRESULT PrepareOperation(std::int32_t /*askMode*/) noexcept override { return S_OK; }

    HRESULT SetOperationResult(std::int32_t result) noexcept override {
        return scope_.guard([&] {
            if (streamOpen_) {
                streamOpen_ = false;
                target_->close(current_, result == kResultOk);
            }
            if (result == kResultOk && checked_ && !passwordConfirmed_ &&
                readProperty(archive_, current_, kpidEncrypted).toBool()) {
                passwordConfirmed_ = true;
            }
            if (result != kResultOk && failure_ == kResultOk) {
                failure_ = classify(result);
                failedItem_ = current_;
            }
            return S_OK;
        });
    }

    HRESULT CryptoGetTextPassword(BSTR* password) noexcept override {
        return scope_.guard([&] {
            *password = allocPassword(scope_.password());
            return S_OK;
        });
    }

    HRESULT RequestMemoryUse(std::uint32_t /*flags*/, std::uint32_t /*indexType*/, std::uint32_t /*index*/,
                             const wchar_t* /*path*/, std::uint64_t requiredSize, std::uint64_t* allowedSize,
                             std::uint32_t* answerFlags) noexcept override {
        if (allowedSize == nullptr || answerFlags == nullptr) {
            return E_INVALIDARG;
        }
        return scope_.guard([&] {
            // A need equal to the limit is allowed; one byte more gets no allow flag, and the
            // refusal stays noted even if a later request fits.
            const std::uint64_t limit = memoryUseLimit();
            *allowedSize = limit;
            *answerFlags = requiredSize <= limit ? kMemoryUseAllow : 0;
            memoryRefused_ = memoryRefused_ || requiredSize > limit;
            return S_OK;
        });
    }

    std::int32_t failure() const noexcept { return failure_; }

    // ": data error in docs/a.txt" for damaged data, naming the first item found damaged, so
    // that the reader knows what is lost; empty for other failures.
    std::string damageDetail() const {
        const char* damage = failure_ == kResultDataError       ? "data error"
                             : failure_ == kResultCrcError      ? "CRC error"
                             : failure_ == kResultUnexpectedEnd ? "unexpected end of data"
                                                                : nullptr;
        if (damage == nullptr) {
            return {};
        }
        try {
            return std::string(": ") + damage + " in " +
                   arcbridge::platform::toUtf8(itemRawPath(archive_, failedItem_));
        } catch (const BitException&) {
            return std::string(": ") + damage;
        }
    }
    bool memoryRefused() const noexcept { return memoryRefused_; }

private:
    // Encrypted data decoded with a wrong key look damaged; the engine cannot always tell.
    // Once an encrypted entry of the run has passed its check, the password is right, and a
    // later failure is damage.
    std::int32_t classify(std::int32_t result) const {
        const bool damaged = result == kResultDataError || result == kResultCrcError;
        if (damaged && !passwordConfirmed_ && readProperty(archive_, current_, kpidEncrypted).toBool()) {
            return kResultWrongPassword;
        }
        return result;
    }

    IInArchive& archive_;
    CallbackScope& scope_;
    ExtractTarget* target_;
    std::uint64_t archiveSize_;
    bool totalAnnounced_ = false;
    std::uint32_t current_ = 0;
    bool streamOpen_ = false;
    bool checked_ = false;  // the current item is extracted or tested, not skipped
    bool passwordConfirmed_ = false;
    bool memoryRefused_ = false;
    std::int32_t failure_ = kResultOk;
    std::uint32_t failedItem_ = 0;
};

}  // namespace

void runExtraction(IInArchive& archive, std::uint64_t archiveSize, CallbackScope& scope,
                   const std::vector<std::uint32_t>& indices, ExtractTarget* target, const std::string& failureText) {
    const ComPtr<ExtractCallback> callback = makeComObject<ExtractCallback>(archive, scope, target, archiveSize);
    const HRESULT result =
        indices.empty() ? archive.Extract(nullptr, static_cast<std::uint32_t>(-1), target == nullptr, callback.get())
                        : archive.Extract(indices.data(), static_cast<std::uint32_t>(indices.size()), target == nullptr,
                                          callback.get());
    scope.rethrowError();
    if (callback->memoryRefused()) {
        // Said in the message too: the host shows the text, and nothing else tells why.
        throw BitException::withDescription(failureText, make_error_code(BitError::MemoryLimitExceeded));
    }
    if (result == E_ABORT) {
        // A stop answered through the progress callback or a Cancel (see CallbackScope::guard).
        throw cancelled(failureText);
    }
    if (result == E_OUTOFMEMORY) {
        throw BitException::withDescription(failureText, makeHresultCode(result));
    }
    if (result != S_OK) {
        throw BitException(failureText, makeHresultCode(result));
    }
    if (callback->failure() != kResultOk) {
        throw BitException(failureText + callback->damageDetail(), makeOperationCode(callback->failure()));
    }
    if (target != nullptr) {
        // Cancel asked before a link takes a file's place is the run's cancellation.
        target->finish();
    }
}

}  // namespace bit7z::archive
