// Qt is not built with ThreadSanitizer, and its event queue hands data from one thread to
// another through its own futex-based locks, which the sanitizer cannot see. The window's one
// use of that queue across threads, the blocking call of window_call.h, marks the hand-off
// itself: the worker releases before it posts, the window thread acquires before it reads
// what was posted. Every other exchange between the threads goes through std::mutex,
// std::condition_variable, std::atomic and std::thread, which the sanitizer sees as they are.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define ARCBRIDGE_GUI_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ARCBRIDGE_GUI_THREAD_SANITIZER 1
#endif
#endif

#ifdef ARCBRIDGE_GUI_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace gui {

inline void releaseToWindowThread(void* token) {
#ifdef ARCBRIDGE_GUI_THREAD_SANITIZER
    __tsan_release(token);
#else
    (void)token;
#endif
}

inline void acquireOnWindowThread(void* token) {
#ifdef ARCBRIDGE_GUI_THREAD_SANITIZER
    __tsan_acquire(token);
#else
    (void)token;
#endif
}

}  // namespace gui
