#include "bit7z/compress/updatecallback.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitpassword.hpp"
#include "bit7z/compress/itemproperty.hpp"
#include "bit7z/streams/bufferinstream.hpp"
#include "bit7z/streams/fileinstream.hpp"

#include <system_error>

namespace bit7z::compress {

using engine::HRESULT;

namespace {

// An input file that cannot be read fails the archive rather than going missing from it.
engine::ComPtr<engine::ISequentialInStream> openItem(const InputItem& item, HRESULT& result) noexcept {
    result = engine::S_OK;
    try {
        switch (item.kind) {
        case InputItem::Kind::Folder: return {};
        case InputItem::Kind::Link:
            return engine::ComPtr<engine::ISequentialInStream>::adopt(
                streams::BufferInStream::create(item.linkTarget).detach());
        case InputItem::Kind::File:
            if (item.content) {
                return engine::ComPtr<engine::ISequentialInStream>::adopt(
                    streams::BufferInStream::create(*item.content).detach());
            }
            return engine::ComPtr<engine::ISequentialInStream>::adopt(
                streams::FileInStream::open({item.diskPath}).detach());
        }
    } catch (const std::system_error& error) {
        result = error.code().category() == std::system_category() ? engine::hresultFromErrno(error.code().value())
                                                                   : engine::E_FAIL;
    } catch (...) {
        result = engine::E_OUTOFMEMORY;
    }
    return {};
}

}  // namespace

const InputItem* UpdateCallback::newItem(std::uint32_t index) const noexcept {
    return index < entries_.size() ? entries_[index].item : nullptr;
}

bool UpdateCallback::isNew(std::uint32_t index) const noexcept {
    return decoded_ != nullptr ? index < decoded_->count() : newItem(index) != nullptr;
}

HRESULT UpdateCallback::SetTotal(std::uint64_t total) noexcept { return scope_.announceTotal(total); }

HRESULT UpdateCallback::SetCompleted(const std::uint64_t* completed) noexcept {
    return scope_.announceCompleted(completed);
}

HRESULT UpdateCallback::GetUpdateItemInfo(std::uint32_t index, std::int32_t* newData, std::int32_t* newProperties,
                                          std::uint32_t* indexInArchive) noexcept {
    if (index >= entriesCount()) {
        return engine::E_INVALIDARG;
    }
    const bool fresh = isNew(index);
    if (newData != nullptr) {
        *newData = fresh ? 1 : 0;
    }
    if (newProperties != nullptr) {
        *newProperties = fresh ? 1 : 0;
    }
    if (indexInArchive != nullptr) {
        *indexInArchive = decoded_ != nullptr ? UpdateEntry::kNoOldIndex : entries_[index].oldIndex;
    }
    return engine::S_OK;
}

HRESULT UpdateCallback::GetProperty(std::uint32_t index, engine::PROPID propId, engine::PROPVARIANT* value) noexcept {
    if (value == nullptr || !isNew(index)) {
        return engine::E_INVALIDARG;
    }
    return scope_.guard([&] {
        (decoded_ != nullptr ? decoded_->property(index, propId) : itemProperty(*newItem(index), propId))
            .detachTo(value);
        return engine::S_OK;
    });
}

HRESULT UpdateCallback::GetStream(std::uint32_t index, engine::ISequentialInStream** stream) noexcept {
    if (stream == nullptr || !isNew(index)) {
        return engine::E_INVALIDARG;
    }
    *stream = nullptr;
    return scope_.guard([&] {
        // Reported "\"-separated, as every item path the wrapper reports.
        if (scope_.handler().fileCallback()) {
            scope_.reportFile(decoded_ != nullptr ? decoded_->reportedPath(index)
                                                  : archive::toReportedPath(newItem(index)->archivePath));
        }
        if (decoded_ != nullptr) {
            *stream = decoded_->open(index).detach();
            return engine::S_OK;
        }
        HRESULT result = engine::S_OK;
        *stream = openItem(*newItem(index), result).detach();
        return result;
    });
}

HRESULT UpdateCallback::SetOperationResult(std::int32_t /*result*/) noexcept { return engine::S_OK; }

HRESULT UpdateCallback::CryptoGetTextPassword2(std::int32_t* passwordIsDefined, engine::BSTR* password) noexcept {
    if (passwordIsDefined == nullptr || password == nullptr) {
        return engine::E_INVALIDARG;
    }
    *password = nullptr;
    return scope_.guard([&] {
        const std::wstring& text = scope_.handler().password();
        *password = allocPassword(text);
        *passwordIsDefined = text.empty() ? 0 : 1;
        return engine::S_OK;
    });
}

// Asked when old entries must be decoded, as when a solid block of an encrypted archive is
// packed again.
HRESULT UpdateCallback::CryptoGetTextPassword(engine::BSTR* password) noexcept {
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
