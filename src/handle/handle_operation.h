// One operation of a facade on its handle. It shares the handle for as long as the operation
// runs, so that a host callback may drop or replace the last facade that refers to it, and it
// marks the handle busy, so that a reset from a callback leaves the running operation's progress
// alone (FileBit7zHandle::ResetParameters).
#pragma once

#include "handle/FileBit7zHandle.h"

#include <memory>
#include <utility>

class HandleOperation {
public:
    // A null handle (a facade without one) runs nothing.
    explicit HandleOperation(std::shared_ptr<FileBit7zHandle> handle) : handle_(std::move(handle)) {
        if (handle_) {
            ++handle_->runningOperations;
        }
    }
    HandleOperation(const HandleOperation&) = delete;
    HandleOperation& operator=(const HandleOperation&) = delete;
    ~HandleOperation() {
        if (handle_) {
            --handle_->runningOperations;
        }
    }

    explicit operator bool() const noexcept { return handle_ != nullptr; }
    FileBit7zHandle* operator->() const noexcept { return handle_.get(); }

private:
    std::shared_ptr<FileBit7zHandle> handle_;
};
