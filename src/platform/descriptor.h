// An owned file descriptor, closed on every way out.
#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace arcbridge::platform {

class Descriptor {
public:
    // A negative value holds nothing.
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    int release() noexcept { return std::exchange(fd_, -1); }
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    // Closes now and reports the result: a late write error (a full disk on some file
    // systems) shows only here. 0 or the errno.
    int close() noexcept {
        int result = ::close(release());
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

}  // namespace arcbridge::platform
