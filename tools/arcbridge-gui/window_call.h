// The blocking queued call: a worker thread runs a question on the window thread (a dialog,
// which only that thread may show) and waits for the answer. The library calls its callbacks
// on the thread that started the operation, so this is how a host answers a password or a
// decision asked from its worker.
#pragma once

#include "thread_annotations.h"

#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace gui {

namespace detail {

// The one address that every hand-off to the window thread releases and acquires.
inline char windowHandOff;

template <typename Result>
struct PendingCall {
    std::function<Result()> question;
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    std::optional<Result> answer;

    // Notifies under the lock: once the worker sees done it returns and destroys the call,
    // so the condition variable must not be touched after the lock is let go.
    void finish(std::optional<Result> value) {
        std::lock_guard guard(lock);
        if (done) {
            return;
        }
        done = true;
        answer = std::move(value);
        answered.notify_one();
    }
};

// Held by the posted call; when Qt drops the call unrun (its window is gone), the worker is
// let go without an answer instead of waiting for ever.
template <typename Result>
struct CallHolder {
    std::shared_ptr<PendingCall<Result>> call;
    explicit CallHolder(std::shared_ptr<PendingCall<Result>> pending) : call(std::move(pending)) {}
    CallHolder(CallHolder&&) = default;
    CallHolder(const CallHolder&) = default;
    ~CallHolder() {
        acquireOnWindowThread(&windowHandOff);
        if (call) {
            call->finish(std::nullopt);
        }
    }
};

}  // namespace detail

// Runs question on window's thread and returns its answer; empty when the window went away
// before it could answer. Must not be called on the window's thread itself.
// Qt::BlockingQueuedConnection would wait through Qt's own semaphore; the standard mutex and
// condition variable here let ThreadSanitizer check the hand-over of the answer.
template <typename Result>
std::optional<Result> callOnWindowThread(QObject* window, std::function<Result()> question) {
    auto call = std::make_shared<detail::PendingCall<Result>>();
    call->question = std::move(question);
    detail::CallHolder<Result> holder(call);
    releaseToWindowThread(&detail::windowHandOff);
    QMetaObject::invokeMethod(
        window,
        [holder]() {
            acquireOnWindowThread(&detail::windowHandOff);
            holder.call->finish(holder.call->question());
        },
        Qt::QueuedConnection);
    holder.call.reset();
    std::unique_lock wait(call->lock);
    call->answered.wait(wait, [&] { return call->done; });
    return std::move(call->answer);
}

}  // namespace gui
