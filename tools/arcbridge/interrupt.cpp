#include "interrupt.h"

#include <arcbridge/catalogue/CFileManger.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace cli {

namespace {

// The signals that stop the work as Ctrl-C does: a terminal closed and a plain kill too.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};
std::atomic<CFileManger*> watchedCatalogue{nullptr};
std::atomic<int> abandonedIn{-1};
std::atomic<const char*> abandonedFile{nullptr};
std::atomic<int> abandonedParent{-1};
std::atomic<const char*> abandonedFolder{nullptr};
struct sigaction previousActions[std::size(kStopSignals)]{};

void onInterrupt(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
    if (stopRequested.exchange(true)) {
        // Asked twice: the operation did not stop in time; leave now, with nothing left behind
        // (unlink and rmdir may be called here).
        // Through the descriptors: a name swapped meanwhile leads nowhere else.
        if (const char* file = abandonedFile.load()) {
            unlinkat(abandonedIn.load(), file, 0);
        }
        if (const char* folder = abandonedFolder.load()) {
            unlinkat(abandonedParent.load(), folder, AT_REMOVEDIR);
        }
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // setRunState only stores to an atomic flag, which a signal handler may do.
    if (CFileManger* catalogue = watchedCatalogue.load()) {
        catalogue->setRunState(false);
    }
}

}  // namespace

InterruptWatch::InterruptWatch() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting for the user's answer returns, so the question ends.
    action.sa_flags = 0;
    for (std::size_t at = 0; at < std::size(kStopSignals); ++at) {
        sigaction(kStopSignals[at], &action, &previousActions[at]);
    }
}

InterruptWatch::~InterruptWatch() {
    watchedCatalogue.store(nullptr);
    for (std::size_t at = 0; at < std::size(kStopSignals); ++at) {
        sigaction(kStopSignals[at], &previousActions[at], nullptr);
    }
}

bool InterruptWatch::requested() { return stopRequested.load(); }

void InterruptWatch::watchCatalogue(CFileManger* catalogue) { watchedCatalogue.store(catalogue); }

void InterruptWatch::removeOnAbort(int folder, const char* file, int parent, const char* name) {
    abandonedFile.store(nullptr);
    abandonedFolder.store(nullptr);
    abandonedIn.store(folder);
    abandonedParent.store(parent);
    abandonedFile.store(file);
    abandonedFolder.store(name);
}

int reportInterrupted() {
    const int signal = stopSignal.load();
    std::fputs("arcbridge: interrupted\n", stderr);
    return 128 + (signal != 0 ? signal : SIGINT);
}

}  // namespace cli
