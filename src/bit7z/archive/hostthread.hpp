// The caller's thread, on which every host callback of an engine call is made. The engine's
// writers report from their worker threads (zip's progress, 7z's file names); while such a call
// runs aside on a thread of its own, the caller's thread, which would only wait on it, carries
// out the callbacks that the engine's threads hand over, one at a time, and each engine thread
// waits for its answer. Outside such a call a callback runs where it is made.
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
    // callbacks; returns once the call has, rethrowing what it threw. Called on the owner's
    // thread only.
    void runAside(const std::function<void()>& engineCall);

    // Runs the host callback on the caller's thread, handing it over when needed; rethrows what
    // it threw on the thread that made it.
    void call(const std::function<void()>& callback);

private:
    struct Task {
        const std::function<void()>* work;
        std::exception_ptr error;
        bool finished = false;
    };

    const std::thread::id owner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task*> tasks_;
    bool aside_ = false;
    bool engineDone_ = false;
};

}  // namespace bit7z::archive
