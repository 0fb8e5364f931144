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
        postKeeping([this, total] { handler_.totalCallback()(total); });
    }
}

bool CallbackScope::setProgress(std::uint64_t done) {
    if (stopped_ || !handler_.progressCallback()) {
        return !stopped_;
    }
    if (!host_.handsOverNow()) {
        stopped_ = !handler_.progressCallback()(done);
        return !stopped_;
    }
    // Handed over without waiting for the answer, so that the engine's threads are not held up;
    // every report reaches the host, in order. While the caller's thread has been inside the
    // callback for a while the engine waits, so that a host that pauses there (a question to
    // the user) pauses the work, as it would without the hand-over.
    {
        std::unique_lock lock(progressMutex_);
        const auto paused = [&] {
            return progressRunning_ && std::chrono::steady_clock::now() - progressSince_ > kProgressPause;
        };
        while (paused()) {
            progressIdle_.wait_for(lock, kProgressPause);
        }
    }
    if (stopped_) {
        return false;
    }
    postKeeping([this, done] {
        {
            const std::lock_guard running(progressMutex_);
            progressRunning_ = true;
            progressSince_ = std::chrono::steady_clock::now();
        }
        struct Idle {
            CallbackScope& scope;
            ~Idle() {
                const std::lock_guard running(scope.progressMutex_);
                scope.progressRunning_ = false;
                scope.progressIdle_.notify_all();
            }
        } idle{*this};
        if (!stopped_ && !handler_.progressCallback()(done)) {
            stopped_ = true;
        }
    });
    return !stopped_;
}

void CallbackScope::runEngine(const std::function<void()>& engineCall) { host_.runAside(engineCall); }

void CallbackScope::postKeeping(std::function<void()> callback) {
    // Where it is not handed over, what it throws reaches the engine-facing guard as before.
    if (!host_.handsOverNow()) {
        callback();
        return;
    }
    host_.post([this, callback = std::move(callback)] {
        try {
            callback();
        } catch (...) {
            const std::lock_guard lock(postedMutex_);
            if (!postedError_) {
                postedError_ = std::current_exception();
            }
            stopped_ = true;
        }
    });
}

void CallbackScope::rethrowError() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
    const std::lock_guard lock(postedMutex_);
    if (postedError_) {
        std::rethrow_exception(postedError_);
    }
}

void CallbackScope::reportFile(const std::wstring& name) {
    if (handler_.fileCallback()) {
        host_.call([&] { handler_.fileCallback()(name); });
    }
}

}  // namespace bit7z::archive
