// The caller's thread, on which every host callback of an engine call is made. The engine's
// writers report from their worker threads (zip's progress, 7z's file names); while such a call
// runs aside on a thread of its own, the caller's thread, which would only wait on it, carries
// out the callbacks that the engine's threads hand over, one at a time and in the order given.
// A handed-over call() waits for its answer; post() does not, so that progress reports do not
// hold up the engine's threads. Outside such a call a callback runs where it is made.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace bit7z::archive {

class HostThread {
public:
    HostThread() : owner_(std::this_thread::get_id()) {}
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    // Runs the engine call on a new thread while this one carries out the handed-over
    // callbacks; returns once the call has and every posted callback ran, rethrowing what the
    // call threw. Called on the owner's thread only.
    void runAside(const std::function<void()>& engineCall);

    // Runs the host callback on the caller's thread, handing it over when needed and waiting
    // for it; rethrows what it threw on the thread that made it.
    void call(const std::function<void()>& callback);
    // The same without waiting when handed over: the callback must keep what it throws.
    void post(std::function<void()> callback);
    // Whether a callback made now on this thread would be handed over.
    bool handsOverNow();

private:
    struct Waiter {
        std::exception_ptr error;
        bool finished = false;
    };
    struct Task {
        std::function<void()> work;
        Waiter* waiter;  // null for a posted callback
    };

    // Whether a callback made now on this thread is handed over; under the lock.
    bool handsOver() const noexcept { return aside_ && std::this_thread::get_id() != owner_; }

    const std::thread::id owner_;
    std::mutex mutex_;
    std::condition_variable work_;  // the owner waits on it for tasks and the engine's end
    std::condition_variable done_;  // a caller waits on it for its task
    std::deque<Task> tasks_;
    bool aside_ = false;
    bool engineDone_ = false;
};

}  // namespace bit7z::archive
