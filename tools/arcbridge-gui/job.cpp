#include "job.h"

#include <QString>

#include <algorithm>
#include <exception>

namespace gui {

Job::Job(std::function<void(Job&)> work)
    : thread_([this, work = std::move(work)] {
          try {
              work(*this);
          } catch (const std::system_error& error) {
              addFailure(hostkit::thrownFailure(error, {}));
          } catch (const std::exception& error) {
              // The library reports through the Exception callback; what still escapes (an
              // allocation failure, a throwing form such as Cread) is reported the same way.
              addFailure({-1, QString::fromUtf8(error.what()).toStdWString(), {}});
          }
          finished_.store(true, std::memory_order_release);
      }) {}

Job::~Job() {
    if (thread_.joinable()) {
        thread_.join();
    }
    std::fill(password_.begin(), password_.end(), L'\0');
}

std::wstring Job::password() const {
    std::lock_guard guard(lock_);
    return password_;
}

void Job::setPassword(std::wstring password) {
    std::lock_guard guard(lock_);
    std::fill(password_.begin(), password_.end(), L'\0');
    password_ = std::move(password);
}

void Job::clearFailures() {
    std::lock_guard guard(lock_);
    failures_.clear();
}

Job::Progress Job::progress() const {
    std::lock_guard guard(lock_);
    if (!sizes_) {
        return {total_.load(), fraction_.load(), currentFile_, 0, 0};
    }
    const std::uint64_t files = sizes_->bytes.size();
    // Bytes where the entries hold any, else files; the current file counts once the next starts.
    const double fraction = sizes_->total > 0 ? static_cast<double>(bytesDone_) / static_cast<double>(sizes_->total)
                            : files > 0       ? static_cast<double>(filesDone_) / static_cast<double>(files)
                                              : 0;
    return {sizes_->total, std::min(fraction, 1.0), currentFile_, filesDone_, files};
}

void Job::measureBy(std::shared_ptr<const EntrySizes> sizes) {
    std::lock_guard guard(lock_);
    sizes_ = std::move(sizes);
}

std::vector<Failure> Job::failures() const {
    std::lock_guard guard(lock_);
    return failures_;
}

void Job::setCurrentFile(std::wstring name) {
    std::lock_guard guard(lock_);
    if (sizes_ && !currentFile_.empty()) {
        bytesDone_ += currentBytes_;
        ++filesDone_;
    }
    currentFile_ = std::move(name);
    if (sizes_) {
        std::wstring key = currentFile_;
        std::replace(key.begin(), key.end(), L'\\', L'/');
        const auto found = sizes_->bytes.find(key);
        currentBytes_ = found == sizes_->bytes.end() ? 0 : found->second;
    }
}

void Job::addFailure(Failure failure) {
    std::lock_guard guard(lock_);
    failures_.push_back(std::move(failure));
}

}  // namespace gui
