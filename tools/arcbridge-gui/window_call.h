// The blocking queued call: a worker thread runs a question on the window thread (a dialog,
// which only that thread may show) and waits for the answer. The library calls its callbacks
// on the thread that started the operation, so this is how a host answers a password or a
// decision asked from its worker.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace gui {

namespace detail {

// Held by a worker while it posts a call, and taken by the window thread before it reads what
// was posted: Qt's event queue hands the call over through locks that ThreadSanitizer cannot
// see, this one it can. Recursive: the copies Qt makes and drops while posting take it too.
inline std::recursive_mutex posting;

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
        { const std::lock_guard posted(posting); }
        if (call) {
            call->finish(std::nullopt);
        }
    }
};

}  // namespace detail

// Has work run on window's thread later, without waiting for it: the one way the workers post
// to the window, ordered for ThreadSanitizer by the posting lock.
template <typename Work>
void postToWindow(QObject* window, Work work) {
    const std::lock_guard posted(detail::posting);
    QMetaObject::invokeMethod(
        window,
        [work = std::move(work)]() mutable {
            { const std::lock_guard seen(detail::posting); }
            work();
        },
        Qt::QueuedConnection);
}

// Runs question on window's thread and returns its answer; empty when the window went away
// before it could answer. Must not be called on the window's thread itself.
// Qt::BlockingQueuedConnection would wait through Qt's own semaphore; the standard mutex and
// condition variable here let ThreadSanitizer check the hand-over of the answer.
template <typename Result>
std::optional<Result> callOnWindowThread(QObject* window, std::function<Result()> question) {
    auto call = std::make_shared<detail::PendingCall<Result>>();
    call->question = std::move(question);
    detail::CallHolder<Result> holder(call);
    postToWindow(window, [holder] { holder.call->finish(holder.call->question()); });
    holder.call.reset();
    std::unique_lock wait(call->lock);
    call->answered.wait(wait, [&] { return call->done; });
    return std::move(call->answer);
}

}  // namespace gui
