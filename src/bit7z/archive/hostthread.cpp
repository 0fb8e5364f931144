#include "bit7z/archive/hostthread.hpp"

namespace bit7z::archive {

void HostThread::runAside(const std::function<void()>& engineCall) {
    {
        const std::lock_guard lock(mutex_);
        aside_ = true;
        engineDone_ = false;
    }
    std::exception_ptr failure;
    std::thread engine([&] {
        try {
            engineCall();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        engineDone_ = true;
        changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return engineDone_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            break;
        }
        Task* task = tasks_.front();
        tasks_.pop_front();
        lock.unlock();
        try {
            (*task->work)();
        } catch (...) {
            task->error = std::current_exception();
        }
        lock.lock();
        task->finished = true;
        changed_.notify_all();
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
    if (!aside_ || std::this_thread::get_id() == owner_) {
        lock.unlock();
        callback();
        return;
    }
    Task task{&callback, nullptr, false};
    tasks_.push_back(&task);
    changed_.notify_all();
    changed_.wait(lock, [&] { return task.finished; });
    if (task.error) {
        std::rethrow_exception(task.error);
    }
}

}  // namespace bit7z::archive
