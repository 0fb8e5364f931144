// What the engine-facing callbacks of one engine call share: the handler's callbacks, made on
// the caller's thread when the call runs aside (runEngine), one lock so that reports from the
// engine's worker threads reach the caller one at a time, the
// password of the call, and the first exception thrown on our side. No C++ exception may
// unwind through the engine's frames: every entry point runs through guard(), which keeps the
// exception and answers E_ABORT, and the caller rethrows it once the engine has returned. A
// cancellation (the overwrite question's Cancel) is not kept: it stops the call as the
// progress callback's stop does, and the engine's E_ABORT ends the run alike.
#pragma once

#include "bit7z/archive/hostthread.hpp"
#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/cancellation.hpp"
#include "bit7z/engine/com.hpp"
#include "platform/secret_text.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace bit7z::archive {

class CallbackScope {
public:
    // knownPassword: one already obtained for this archive (for example while opening it).
    explicit CallbackScope(const BitAbstractArchiveHandler& handler,
                           std::optional<arcbridge::platform::SecretText> knownPassword = std::nullopt)
        : handler_(handler), password_(std::move(knownPassword)) {}

    const BitAbstractArchiveHandler& handler() const noexcept { return handler_; }

    template <class F>
    engine::HRESULT guard(F&& work) noexcept {
        const std::lock_guard lock(mutex_);
        if (error_) {
            return engine::E_ABORT;
        }
        try {
            return work();
        } catch (const BitException& failure) {
            if (isCancellation(failure)) {
                stopped_ = true;
                return engine::E_ABORT;
            }
            error_ = std::current_exception();
            return engine::E_ABORT;
        } catch (...) {
            error_ = std::current_exception();
            return engine::E_ABORT;
        }
    }

    // The handler's password, else the one known or asked for during this call: the password
    // callback is asked once per call. Empty when there is neither.
    const std::wstring& password();
    // Whether the engine asked for a password during this call.
    bool passwordAsked() const noexcept { return asked_; }

    void setTotal(std::uint64_t total);
    // False when the caller's progress callback asks to stop; once it has, it is not asked
    // again during this call. Handed over to the caller's thread (runEngine), a report is not
    // waited for, but the next one waits while the callback has been running for more than
    // 2 ms: a stop answered there shows from the next report on, and stops the call even when
    // the engine has finished.
    bool setProgress(std::uint64_t done);
    void reportFile(const std::wstring& name);

    // The engine's SetTotal and SetCompleted as a callback that passes them straight on
    // answers them.
    engine::HRESULT announceTotal(std::uint64_t total) noexcept {
        return guard([&] {
            setTotal(total);
            return engine::S_OK;
        });
    }
    engine::HRESULT announceCompleted(const std::uint64_t* completed) noexcept {
        if (completed == nullptr) {
            return engine::S_OK;
        }
        return guard([&] { return setProgress(*completed) ? engine::S_OK : engine::E_ABORT; });
    }

    // Runs the engine call aside, so that the handler's callbacks are all made on this, the
    // caller's, thread (HostThread).
    void runEngine(const std::function<void()>& engineCall);
    // Whether the caller's progress callback asked to stop.
    bool stopRequested() const noexcept { return stopped_; }

    // Rethrows the exception kept from a callback, if any.
    void rethrowError() const;

private:
    const BitAbstractArchiveHandler& handler_;
    std::optional<arcbridge::platform::SecretText> password_;
    // Runs a callback whose answer nobody waits for (total, progress): what it throws is kept
    // and stops the call.
    void postKeeping(std::function<void()> callback);

    bool asked_ = false;
    // Set on the caller's thread by a posted progress answer, read on the engine's.
    std::atomic<bool> stopped_{false};
    // Whether the caller's thread is answering a progress report handed over.
    std::mutex progressMutex_;
    std::condition_variable progressIdle_;
    bool progressRunning_ = false;
    std::chrono::steady_clock::time_point progressSince_{};
    static constexpr std::chrono::milliseconds kProgressPause{2};
    mutable std::mutex postedMutex_;
    std::exception_ptr postedError_;
    std::mutex mutex_;
    std::exception_ptr error_;
    HostThread host_;
};

}  // namespace bit7z::archive
