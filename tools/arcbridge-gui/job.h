// One archive operation on a worker thread of its own, and what the window reads of it while
// it runs: the amount of work, the fraction done, the current file, whether a stop was asked,
// and the failures the library reported. The window polls these on a timer, so a catalogue of
// a million entries or an engine that reports progress thousands of times a second sends no
// flood of events to the window's queue.
#pragma once

#include "hostkit/failure_messages.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace gui {

using Failure = hostkit::Failure;

// The sizes of the entries an extraction writes, by path ("/"-separated), so that its progress
// follows the bytes and files written: the engine's own fraction follows the packed data it
// reads, which a solid archive's decoder runs through long before the last file is written.
struct EntrySizes {
    std::unordered_map<std::wstring, std::uint64_t> bytes;
    std::uint64_t total = 0;
};

class Job {
public:
    struct Progress {
        std::uint64_t total = 0;
        double fraction = 0;
        std::wstring currentFile;
        std::uint64_t filesDone = 0;  // counted when the job measures by entries
        std::uint64_t files = 0;
    };

    // Starts work on a new thread; work gets the job to report into.
    explicit Job(std::function<void(Job&)> work);
    // Waits for the work to end.
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // Window side.
    void requestStop() { stop_.store(true); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    Progress progress() const;
    // The failures reported, in order; complete once finished() is true.
    std::vector<Failure> failures() const;
    // The user gave up at a question (Cancel to a password): the job ends with nothing to say.
    bool declined() const { return declined_.load(); }
    // A catalogue load needed a password for the archive's listing (its names are encrypted).
    bool encryptedListing() const { return encryptedListing_.load(); }
    void noteEncryptedListing() { encryptedListing_.store(true); }
    // The password that the work's last attempt read the archive with (empty: none).
    std::wstring password() const;

    // Worker side.
    bool stopRequested() const { return stop_.load(); }
    void setTotal(std::uint64_t total) { total_.store(total); }
    void setFraction(double fraction) { fraction_.store(fraction); }
    void setCurrentFile(std::wstring name);
    // From now on the progress is that of the entries written (set by the work at its start).
    void measureBy(std::shared_ptr<const EntrySizes> sizes);
    void addFailure(Failure failure);
    // Forgets the failures of an attempt that is made again (after a wrong password).
    void clearFailures();
    void decline() { declined_.store(true); }
    void setPassword(std::wstring password);

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> declined_{false};
    std::atomic<bool> encryptedListing_{false};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<double> fraction_{0};
    mutable std::mutex lock_;
    std::wstring currentFile_;
    std::shared_ptr<const EntrySizes> sizes_;
    std::uint64_t bytesDone_ = 0;
    std::uint64_t filesDone_ = 0;
    std::uint64_t currentBytes_ = 0;
    std::vector<Failure> failures_;
    std::wstring password_;
    std::thread thread_;  // last: it starts once the rest is built
};

}  // namespace gui
