/*
 * Relays the engine's password, total, progress and file name requests to the handler's callbacks,
 * remembering for the rest of the call the password given and a wish to stop.
 */
#include "bit7z/archive/callbackscope.hpp"

namespace bit7z::archive {

const std::wstring& CallbackScope::password() {
    // Set first, so that it holds even when the answer is empty or the callback throws.
    asked_ = true;
    if (handler_.isPasswordDefined()) {
        return handler_.password();
    }
    if (!password_) {
        password_ = handler_.passwordCallback() ? handler_.passwordCallback()() : std::wstring();
    }
    return password_->str();
}

void CallbackScope::setTotal(std::uint64_t total) const {
    if (handler_.totalCallback()) {
        handler_.totalCallback()(total);
    }
}

bool CallbackScope::setProgress(std::uint64_t done) {
    if (!stopped_ && handler_.progressCallback()) {
        stopped_ = !handler_.progressCallback()(done);
    }
    return !stopped_;
}

void CallbackScope::reportFile(const std::wstring& name) const {
    if (handler_.fileCallback()) {
        handler_.fileCallback()(name);
    }
}

}  // namespace bit7z::archive
