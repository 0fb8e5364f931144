#include "job.h"

#include <QString>

#include <algorithm>
#include <exception>

namespace gui {

Failure failureOf(const std::system_error& thrown, std::wstring path) {
    return {thrown.code().default_error_condition().value(), QString::fromUtf8(thrown.what()).toStdWString(),
            std::move(path)};
}

Job::Job(std::function<void(Job&)> work)
    : thread_([this, work = std::move(work)] {
          try {
              work(*this);
          } catch (const std::system_error& error) {
              addFailure(failureOf(error, {}));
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
    return {total_.load(), fraction_.load(), currentFile_};
}

std::vector<Failure> Job::failures() const {
    std::lock_guard guard(lock_);
    return failures_;
}

void Job::setCurrentFile(std::wstring name) {
    std::lock_guard guard(lock_);
    currentFile_ = std::move(name);
}

void Job::addFailure(Failure failure) {
    std::lock_guard guard(lock_);
    failures_.push_back(std::move(failure));
}

}  // namespace gui
