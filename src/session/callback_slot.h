// Where the handle keeps one host callback. A host may replace or remove a callback from inside
// that very callback, or drop its last facade there; so a call never runs the stored callable in
// place: it shares it, and the callable lives until the call has returned.
#pragma once

#include <memory>
#include <utility>

// Callable: one of the std::function types of interface/callbacks.h.
template <typename Callable>
class CallbackSlot {
public:
    CallbackSlot() = default;
    // An empty callable leaves the slot empty.
    CallbackSlot& operator=(Callable callable) {
        callable_ = callable ? std::make_shared<const Callable>(std::move(callable)) : nullptr;
        return *this;
    }

    explicit operator bool() const noexcept { return callable_ != nullptr; }

    // Calls the installed callable; the slot must not be empty.
    template <typename... Arguments>
    decltype(auto) operator()(Arguments&&... arguments) const {
        const std::shared_ptr<const Callable> running = callable_;
        return (*running)(std::forward<Arguments>(arguments)...);
    }

private:
    std::shared_ptr<const Callable> callable_;
};
