#include "bit7z/archive/callbackscope.hpp"

namespace bit7z::archive {

const std::wstring& CallbackScope::password() {
    asked_ = true;
    if (handler_.isPasswordDefined()) {
        return handler_.password();
    }
    if (!password_) {
        std::wstring given;
        if (handler_.passwordCallback()) {
            host_.call([&] { given = handler_.passwordCallback()(); });
        }
        password_ = std::move(given);
    }
    return password_->str();
}

void CallbackScope::setTotal(std::uint64_t total) {
    if (handler_.totalCallback()) {
        host_.call([&] { handler_.totalCallback()(total); });
    }
}

bool CallbackScope::setProgress(std::uint64_t done) {
    if (!stopped_ && handler_.progressCallback()) {
        host_.call([&] { stopped_ = !handler_.progressCallback()(done); });
    }
    return !stopped_;
}

void CallbackScope::reportFile(const std::wstring& name) {
    if (handler_.fileCallback()) {
        host_.call([&] { handler_.fileCallback()(name); });
    }
}

}  // namespace bit7z::archive
