#include "bit7z/archive/hostthread.hpp"

namespace bit7z::archive {

void HostThread::runAside(const std::function<void()>& engineCall) {
    {
        const std::lock_guard lock(mutex_);
        aside_ = true;
        engineDone_ = false;
    }
    std::exception_ptr failure;
    std::thread engine;
    try {
        engine = std::thread([&] {
            try {
                engineCall();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(mutex_);
            engineDone_ = true;
            work_.notify_one();
        });
    } catch (...) {
        // No thread to hand over to: the callbacks are made where they come from again.
        const std::lock_guard lock(mutex_);
        aside_ = false;
        throw;
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return engineDone_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            break;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        std::exception_ptr error;
        try {
            task.work();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (task.waiter != nullptr) {
            task.waiter->error = error;
            task.waiter->finished = true;
            done_.notify_all();
        }
    }
    aside_ = false;
    lock.unlock();
    engine.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void HostThread::call(const std::function<void()>& callback) {
    std::unique_lock lock(mutex_);
    if (!handsOver()) {
        lock.unlock();
        callback();
        return;
    }
    Waiter waiter;
    tasks_.push_back({callback, &waiter});
    work_.notify_one();
    done_.wait(lock, [&] { return waiter.finished; });
    if (waiter.error) {
        std::rethrow_exception(waiter.error);
    }
}

void HostThread::post(std::function<void()> callback) {
    std::unique_lock lock(mutex_);
    if (!handsOver()) {
        lock.unlock();
        callback();
        return;
    }
    tasks_.push_back({std::move(callback), nullptr});
    work_.notify_one();
}

bool HostThread::handsOverNow() {
    const std::lock_guard lock(mutex_);
    return handsOver();
}

}  // namespace bit7z::archive
