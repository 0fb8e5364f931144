// Ctrl-C: the first one asks the running operation to stop (the Progress callback answers
// false, a catalogue load is told to stop); a second one ends the tool at once.
#pragma once

class CFileManger;

namespace cli {

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    static bool requested();
    // The catalogue whose load a Ctrl-C stops; null for none.
    static void watchCatalogue(CFileManger* catalogue);
    // A file and its folder that the tool removes when a second Ctrl-C ends it; nulls for none.
    // The texts must live until they are replaced.
    static void removeOnAbort(const char* file, const char* folder);
};

// The exit status of a tool stopped by Ctrl-C, as shells report it.
constexpr int interruptedStatus = 130;

// Says that the operation was interrupted; returns interruptedStatus.
int reportInterrupted();

}  // namespace cli
