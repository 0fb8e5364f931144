// Output that reaches its folder only when the engine is done: the items are written into a
// fresh hidden folder inside the output folder (the same file system, so each move into place
// is a rename), then moved into place. The hidden folder is held by its descriptor from its
// creation to its removal: what is written into it and moved out of it never goes through its
// name, so someone who renames it, or puts another folder under its name, changes nothing.
// Whatever it still holds is removed when this object goes, entries that could not take their
// place included.
#pragma once

#include "bit7z/disk/outputfolder.hpp"

#include <optional>
#include <string>

namespace bit7z::disk {

class CheckedOutput {
public:
    // Creates the output folder when missing, and the hidden folder in it; throws BitException
    // when it cannot.
    explicit CheckedOutput(const std::wstring& outDir);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;
    // Removes the hidden folder unless removeHidden did; best effort, silent.
    ~CheckedOutput();

    // The hidden folder, open; the descriptor stays this object's.
    int hiddenFolder() const noexcept { return hidden_.folder.get(); }
    // Moves what the hidden folder holds into the output folder (OutputFolder::moveInFrom),
    // asking the question before a file is replaced; gives the failure of the first entry
    // that could not take its place.
    std::optional<BitSkippedItems> moveIntoPlace(const OverwriteQuestion& question);
    // Moves the regular file at from (below the hidden folder) to the place to (below the
    // output folder, its folders created as needed), as moveFileInto does. False when nothing
    // was moved: no regular file is at from (a folder entry, an entry not written), or the
    // answer skips it.
    bool moveOut(const Place& from, const Place& to, const OverwriteQuestion& question);
    // Removes the hidden folder with what it holds. When someone else moved or replaced it, or
    // a folder inside it, nothing further is removed and BitException says so
    // (throwFolderChanged).
    void removeHidden();
    // The output folder itself.
    OutputFolder& folder() noexcept { return output_; }

private:
    OutputFolder output_;
    PrivateFolder hidden_;
    bool removed_ = false;
};

}  // namespace bit7z::disk
