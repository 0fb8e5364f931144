#include "bit7z/compress/editcallback.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitpassword.hpp"
#include "bit7z/compress/itemproperty.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/engine/utf16.hpp"

namespace bit7z::compress {

using engine::HRESULT;

namespace {

constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;
constexpr std::uint32_t kInArchiveIndex = 1;
constexpr std::uint32_t kOutArchiveIndex = 3;

}  // namespace

EditCallback::EditCallback(const BitAbstractArchiveHandler& handler, const BitInputArchive& old,
                           std::vector<KeptEntry> entries, bool repacks)
    : scope_(handler, old.openingPassword()), old_(old), entries_(std::move(entries)), repacks_(repacks) {
    positionOf_.assign(old.itemsCount(), kNoPosition);
    for (std::uint32_t position = 0; position < entries_.size(); ++position) {
        positionOf_[entries_[position].oldIndex] = position;
        encrypted_ = encrypted_ || old.isItemEncrypted(entries_[position].oldIndex);
    }
    protected_ = handler.isPasswordDefined() || old.openingPassword().has_value() || (repacks_ && encrypted_);
}

std::wstring EditCallback::passwordUsed() {
    const bool known = scope_.handler().isPasswordDefined() || old_.openingPassword().has_value();
    return known || scope_.passwordAsked() ? scope_.password() : std::wstring();
}

HRESULT EditCallback::SetTotal(std::uint64_t total) noexcept { return scope_.announceTotal(total); }

HRESULT EditCallback::SetCompleted(const std::uint64_t* completed) noexcept {
    return scope_.announceCompleted(completed);
}

HRESULT EditCallback::GetUpdateItemInfo(std::uint32_t index, std::int32_t* newData, std::int32_t* newProperties,
                                        std::uint32_t* indexInArchive) noexcept {
    if (index >= entriesCount()) {
        return engine::E_INVALIDARG;
    }
    if (newData != nullptr) {
        *newData = 0;
    }
    if (newProperties != nullptr) {
        *newProperties = entries_[index].newPath ? 1 : 0;
    }
    if (indexInArchive != nullptr) {
        *indexInArchive = entries_[index].oldIndex;
    }
    return engine::S_OK;
}

HRESULT EditCallback::GetProperty(std::uint32_t index, engine::PROPID propId, engine::PROPVARIANT* value) noexcept {
    if (value == nullptr || index >= entriesCount()) {
        return engine::E_INVALIDARG;
    }
    return scope_.guard([&] {
        const KeptEntry& entry = entries_[index];
        if (propId == engine::kpidPath && entry.newPath) {
            engine::PropVariant(engine::toUtf16(*entry.newPath)).detachTo(value);
            return engine::S_OK;
        }
        forWriter(old_.itemProperty(entry.oldIndex, propId)).detachTo(value);
        return engine::S_OK;
    });
}

// Never asked: no entry has new data.
HRESULT EditCallback::GetStream(std::uint32_t /*index*/, engine::ISequentialInStream** stream) noexcept {
    if (stream != nullptr) {
        *stream = nullptr;
    }
    return engine::E_INVALIDARG;
}

HRESULT EditCallback::SetOperationResult(std::int32_t /*result*/) noexcept { return engine::S_OK; }

HRESULT EditCallback::GetStream2(std::uint32_t index, engine::ISequentialInStream** stream,
                                 std::uint32_t /*notifyOp*/) noexcept {
    return GetStream(index, stream);
}

HRESULT EditCallback::ReportOperation(std::uint32_t indexType, std::uint32_t index,
                                      std::uint32_t /*notifyOp*/) noexcept {
    std::uint32_t position = kNoPosition;
    if (indexType == kInArchiveIndex && index < positionOf_.size()) {
        position = positionOf_[index];
    } else if (indexType == kOutArchiveIndex && index < entries_.size()) {
        position = index;
    }
    if (position == kNoPosition || !scope_.handler().fileCallback()) {
        return engine::S_OK;
    }
    return scope_.guard([&] {
        const KeptEntry& entry = entries_[position];
        scope_.reportFile(archive::toReportedPath(
            entry.newPath ? *entry.newPath : old_.itemProperty(entry.oldIndex, engine::kpidPath).toString()));
        return engine::S_OK;
    });
}

HRESULT EditCallback::CryptoGetTextPassword2(std::int32_t* passwordIsDefined, engine::BSTR* password) noexcept {
    if (passwordIsDefined == nullptr || password == nullptr) {
        return engine::E_INVALIDARG;
    }
    *password = nullptr;
    return scope_.guard([&] {
        // An archive that holds nothing encrypted is not given a password it never had, and
        // one whose encrypted entries are only copied is not asked for one.
        const std::wstring text = protected_ ? scope_.password() : std::wstring();
        *password = allocPassword(text);
        *passwordIsDefined = text.empty() ? 0 : 1;
        return engine::S_OK;
    });
}

// Asked when old entries must be decoded, as when a solid block is packed again without the
// entries left out.
HRESULT EditCallback::CryptoGetTextPassword(engine::BSTR* password) noexcept {
    if (password == nullptr) {
        return engine::E_INVALIDARG;
    }
    *password = nullptr;
    return scope_.guard([&] {
        *password = allocPassword(scope_.password());
        return engine::S_OK;
    });
}

}  // namespace bit7z::compress
