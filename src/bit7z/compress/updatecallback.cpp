#include "bit7z/compress/updatecallback.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitpassword.hpp"
#include "bit7z/compress/inputstream.hpp"
#include "bit7z/compress/itemproperty.hpp"
#include "bit7z/streams/bufferinstream.hpp"

#include <fcntl.h>

namespace bit7z::compress {

using engine::HRESULT;

void InputProblems::add(std::string problem) {
    const std::lock_guard lock(mutex_);
    problems_.push_back(std::move(problem));
}

std::vector<std::string> InputProblems::list() const {
    const std::lock_guard lock(mutex_);
    return problems_;
}

engine::ComPtr<engine::ISequentialInStream> UpdateCallback::openItem(const InputItem& item) {
    switch (item.kind) {
    case InputItem::Kind::Folder: return {};
    case InputItem::Kind::Link:
        return engine::ComPtr<engine::ISequentialInStream>::adopt(
            streams::BufferInStream::create(item.linkTarget).detach());
    case InputItem::Kind::File: break;
    }
    if (!item.hardLinkTarget.empty()) {
        static const buffer_t kNoData;
        return engine::ComPtr<engine::ISequentialInStream>::adopt(streams::BufferInStream::create(kNoData).detach());
    }
    if (item.content) {
        return engine::ComPtr<engine::ISequentialInStream>::adopt(
            streams::BufferInStream::create(*item.content).detach());
    }
    auto report = [problems = problems_, path = item.diskPath] {
        problems->add("\"" + path + "\" changed as we read it");
    };
    try {
        const int folder = item.folder ? opener_.open(item.folder) : AT_FDCWD;
        return engine::ComPtr<engine::ISequentialInStream>(InputStream::open(folder, item, std::move(report)));
    } catch (const BitException& error) {
        if (!keepGoing_) {
            throw;
        }
        problems_->add(std::string(error.what()) + " (left out)");
        return {};
    }
}

// Null both for a kept old entry and for an index past the end. With decoded_ set the list is
// empty, so the result is null for every index.
const InputItem* UpdateCallback::newItem(std::uint32_t index) const noexcept {
    return index < entries_.size() ? entries_[index].item : nullptr;
}

// Callers use this as the range check too: true means that the decoded entry or the item at the
// index exists and may be dereferenced.
bool UpdateCallback::isNew(std::uint32_t index) const noexcept {
    return decoded_ != nullptr ? index < decoded_->count() : newItem(index) != nullptr;
}

HRESULT UpdateCallback::SetTotal(std::uint64_t total) noexcept { return scope_.announceTotal(total); }

HRESULT UpdateCallback::SetCompleted(const std::uint64_t* completed) noexcept {
    return scope_.announceCompleted(completed);
}

// For a plan of old entry 0 followed by one disk item, index 0 answers 0, 0, 0 and index 1 answers
// 1, 1, kNoOldIndex. The engine may pass null for an answer it does not want.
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
        (decoded_ != nullptr ? decoded_->property(index, propId)
                             : itemProperty(*newItem(index), propId, owners_ ? &*owners_ : nullptr))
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
        // A file left out is answered with S_FALSE, which the engine's writers take for a
        // file that could not be opened: it skips it and writes the others.
        *stream = openItem(*newItem(index)).detach();
        return *stream == nullptr && newItem(index)->kind == InputItem::Kind::File ? engine::S_FALSE : engine::S_OK;
    });
}

// The outcome of an entry is not recorded here; accepting it lets the engine continue.
HRESULT UpdateCallback::SetOperationResult(std::int32_t /*result*/) noexcept { return engine::S_OK; }

HRESULT UpdateCallback::CryptoGetTextPassword2(std::int32_t* passwordIsDefined, engine::BSTR* password) noexcept {
    if (passwordIsDefined == nullptr || password == nullptr) {
        return engine::E_INVALIDARG;
    }
    *password = nullptr;
    return scope_.guard([&] {
        // The handler's password encrypts the new archive. An empty one is reported as not
        // defined, so the engine writes without encryption.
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
