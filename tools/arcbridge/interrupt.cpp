#include "interrupt.h"

#include "catalogue/CFileManger.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<CFileManger*> watchedCatalogue{nullptr};
std::atomic<const char*> abandonedFile{nullptr};
std::atomic<const char*> abandonedFolder{nullptr};
struct sigaction previousAction {};

void onInterrupt(int signal) {
    if (stopRequested.exchange(true)) {
        // Asked twice: the operation did not stop in time; leave now, with nothing left behind
        // (unlink and rmdir may be called here).
        if (const char* file = abandonedFile.load()) {
            unlink(file);
        }
        if (const char* folder = abandonedFolder.load()) {
            rmdir(folder);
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
    sigaction(SIGINT, &action, &previousAction);
}

InterruptWatch::~InterruptWatch() {
    watchedCatalogue.store(nullptr);
    sigaction(SIGINT, &previousAction, nullptr);
}

bool InterruptWatch::requested() { return stopRequested.load(); }

void InterruptWatch::watchCatalogue(CFileManger* catalogue) { watchedCatalogue.store(catalogue); }

void InterruptWatch::removeOnAbort(const char* file, const char* folder) {
    abandonedFile.store(file);
    abandonedFolder.store(folder);
}

int reportInterrupted() {
    std::fputs("arcbridge: interrupted\n", stderr);
    return interruptedStatus;
}

}  // namespace cli
