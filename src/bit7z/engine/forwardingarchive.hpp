// An archive handler that stands in front of the engine's: every call goes on to the handler
// behind it, and a subclass overrides only what it changes (the decoded names, the tar read
// out of a one-stream archive).
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <utility>

namespace bit7z::engine {

template <class... Extra>
class ForwardingArchive : public ComObject<IInArchive, Extra...> {
public:
    explicit ForwardingArchive(ComPtr<IInArchive> inner) noexcept : inner_(std::move(inner)) {}

    // The handler's other interfaces (its IOutArchive, for an update) answer for themselves.
    HRESULT QueryInterface(const GUID& id, void** object) noexcept override {
        const HRESULT own = ComObject<IInArchive, Extra...>::QueryInterface(id, object);
        return own == S_OK ? own : inner_->QueryInterface(id, object);
    }

    HRESULT Open(IInStream* stream, const std::uint64_t* maxCheckStartPosition,
                 IArchiveOpenCallback* callback) noexcept override {
        return inner_->Open(stream, maxCheckStartPosition, callback);
    }
    HRESULT Close() noexcept override { return inner_->Close(); }
    HRESULT GetNumberOfItems(std::uint32_t* count) noexcept override { return inner_->GetNumberOfItems(count); }
    HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) noexcept override {
        return inner_->GetProperty(index, propId, value);
    }
    HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                    IArchiveExtractCallback* callback) noexcept override {
        return inner_->Extract(indices, count, testMode, callback);
    }
    HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) noexcept override {
        return inner_->GetArchiveProperty(propId, value);
    }
    HRESULT GetNumberOfProperties(std::uint32_t* count) noexcept override {
        return inner_->GetNumberOfProperties(count);
    }
    HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) noexcept override {
        return inner_->GetPropertyInfo(index, name, propId, type);
    }
    HRESULT GetNumberOfArchiveProperties(std::uint32_t* count) noexcept override {
        return inner_->GetNumberOfArchiveProperties(count);
    }
    HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) noexcept override {
        return inner_->GetArchivePropertyInfo(index, name, propId, type);
    }

protected:
    ComPtr<IInArchive> inner_;
};

}  // namespace bit7z::engine
