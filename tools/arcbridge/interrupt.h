// Ctrl-C, SIGTERM and SIGHUP: the first one asks the running operation to stop (the Progress
// callback answers false, a catalogue load is told to stop), so that its temporary files go;
// a second one ends the tool at once.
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
    // A file of a folder (a descriptor), and that folder by its name in its parent (another
    // descriptor), that the tool removes when a second Ctrl-C ends it; -1 and nulls for none.
    // The texts must live until they are replaced.
    static void removeOnAbort(int folder, const char* file, int parent, const char* name);
};

// Says that the operation was interrupted; returns the exit status of a tool stopped by the
// signal, as shells report it: 128 + its number (130 for Ctrl-C, 143 for SIGTERM).
int reportInterrupted();

}  // namespace cli
