// Owning reference to an engine interface: AddRef on copy, Release on destruction.
#pragma once

#include "bit7z/engine/com.hpp"

#include <type_traits>
#include <utility>

namespace bit7z::engine {

template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    // Takes a reference that the caller already owns (the object's count includes it).
    static ComPtr adopt(T* raw) noexcept {
        ComPtr result;
        result.ptr_ = raw;
        return result;
    }
    // Shares an object: adds a reference of its own.
    static ComPtr share(T* raw) noexcept {
        if (raw != nullptr) {
            raw->AddRef();
        }
        return adopt(raw);
    }
    ComPtr(const ComPtr& other) noexcept : ptr_(other.ptr_) {
        if (ptr_ != nullptr) {
            ptr_->AddRef();
        }
    }
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    // From an implementation or a derived interface to one of its interfaces.
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) ComPtr(const ComPtr<U>& other)
    noexcept : ptr_(other.get()) {
        if (ptr_ != nullptr) {
            ptr_->AddRef();
        }
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) ComPtr(ComPtr<U>&& other)
    noexcept : ptr_(other.detach()) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() noexcept {
        if (T* old = std::exchange(ptr_, nullptr)) {
            old->Release();
        }
    }
    T* get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    T& operator*() const noexcept { return *ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    // For out-parameters of the engine: releases what was held first.
    T** put() noexcept {
        reset();
        return &ptr_;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }
    // Gives the caller our reference (for out-parameters we fill for the engine).
    T* detach() noexcept { return std::exchange(ptr_, nullptr); }

    template <class U>
    ComPtr<U> query() const noexcept {
        ComPtr<U> result;
        if (ptr_ != nullptr && ptr_->QueryInterface(U::iid, result.putVoid()) != S_OK) {
            result.reset();
        }
        return result;
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace bit7z::engine
