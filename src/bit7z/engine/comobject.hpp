// Base for the objects that the wrapper implements for the engine (streams and callbacks):
// reference counting and QueryInterface over the listed interfaces.
#pragma once

#include "bit7z/engine/com.hpp"
#include "bit7z/engine/comptr.hpp"

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>

namespace bit7z::engine {

template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(const GUID& id, void** object) noexcept override {
        if (object == nullptr) {
            return E_INVALIDARG;
        }
        *object = nullptr;
        if (id == IUnknown::iid) {
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        } else {
            (void)(lookup<Interfaces>(id, object) || ...);
        }
        if (*object == nullptr) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() noexcept override { return ++references_; }
    ULONG Release() noexcept override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    template <class I>
    bool lookup(const GUID& id, void** object) {
        return lookupIn(static_cast<I*>(this), id, object);
    }

    // An interface also answers for the interfaces it extends.
    template <class I>
    static bool lookupIn(I* self, const GUID& id, void** object) {
        if (id == I::iid) {
            *object = self;
            return true;
        }
        if constexpr (requires { typename I::Base; }) {
            return lookupIn(static_cast<typename I::Base*>(self), id, object);
        }
        return false;
    }

    std::atomic<ULONG> references_{0};
};

// Creates an engine-facing object and holds the first reference.
template <class T, class... Args>
ComPtr<T> makeComObject(Args&&... args) {
    return ComPtr<T>::share(new T(std::forward<Args>(args)...));
}

}  // namespace bit7z::engine
