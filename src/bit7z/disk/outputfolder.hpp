// File-system work under one output folder, done relative to descriptors and never through a
// link: a file or link that stands where the archive needs a folder goes only as the policy
// for it answers (FolderInTheWay), and is never followed; an existing file or link is
// unlinked before its replacement is created, so a link planted at a target is never
// followed. Links are created only when asked for, by a caller that checked them
// (DeferredEntries).
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/disk/overwritequestion.hpp"
#include "platform/descriptor.h"
#include "platform/folder_chain.h"
#include "platform/private_folder.h"

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace bit7z::disk {

// An entry's place under the output folder: its safe components (safeComponents).
using Place = std::vector<std::string>;

// The "/"-joined form of a place, as reports name it.
std::string joinedPlace(const Place& place);

// Whether a failure of OutputFolder is the entry's own: its name is too long or not allowed
// here, its place is taken, or permission is refused, so that the other entries can still be
// written. False when the file system or the process can take no more (full, read-only, out
// of descriptors or memory, failing), and for a cancellation: that ends the run.
bool isEntryFailure(const BitException& failure) noexcept;

// The entry's failure with its place under the folder named, for the report that follows the
// run: "Failed to create the output file: a/b.txt: File name too long".
BitSkippedItems skippedEntry(const BitException& failure, const std::vector<std::string>& components);

// Thrown for an entry below a folder whose place the answer for the file in its way left to
// that file (FolderAnswer::Skip): the entry is left out without a report.
struct EntrySkipped {};

// What becomes of a file or link that holds the place of a folder an entry needs, at place in
// the folder parent.
using FolderInTheWay = std::function<FolderAnswer(int parent, const Place& place)>;

// Runs step, which creates the entry at place. False when it failed for the entry's own reason
// (isEntryFailure), the first such failure kept, named, in skipped, or when it was left out
// (EntrySkipped); other failures are thrown.
template <class Step>
bool skippingEntryFailure(const Place& place, std::optional<BitSkippedItems>& skipped, Step&& step) {
    try {
        step();
        return true;
    } catch (const BitException& failure) {
        if (!isEntryFailure(failure)) {
            throw;
        }
        if (!skipped) {
            skipped = skippedEntry(failure, place);
        }
        return false;
    } catch (const EntrySkipped&) {
        return false;
    }
}

// Thrown when a folder of the run turns out moved or replaced by someone else: the work stops
// there, leaving what is not done yet where it is.
[[noreturn]] void throwFolderChanged();

// Moves the regular file fromName of the folder from to the entry's place (components below the
// output folder) in the folder to: a file or link there is replaced without being followed,
// or, with a question, handled as its answer says. False when the answer skips the entry.
// Throws BitException for a failure (EISDIR where a folder holds the place). copied, when
// given, gets the new file's identity where the move had to copy it (another file system).
bool moveFileInto(int from, const std::string& fromName, int to, const Place& place, const OverwriteQuestion& question,
                  std::optional<arcbridge::platform::Identity>* copied = nullptr);

// Identities as the keys of a map.
struct IdentityHash {
    std::size_t operator()(const arcbridge::platform::Identity& identity) const noexcept {
        return std::hash<ino_t>{}(identity.inode) ^ (std::hash<dev_t>{}(identity.device) << 1);
    }
};

// A hidden folder made by OutputFolder::makePrivateFolder, held open for its whole life: what
// goes into it or comes out of it goes through this descriptor, never through its name.
using PrivateFolder = arcbridge::platform::PrivateFolder;

class OutputFolder {
public:
    // Creates the folder and its parents when missing; throws BitException when it cannot,
    // and for an empty path.
    explicit OutputFolder(const std::wstring& root);
    // The folder open at root, a descriptor of the caller's own.
    explicit OutputFolder(arcbridge::platform::Descriptor root) noexcept : root_(std::move(root)) {}
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    int descriptor() const noexcept { return root_.get(); }
    // Where a file or link holds the place of a folder the entries need: without a policy
    // set, it is kept and those entries fail as "Not a directory". Asked once per place.
    void setFolderInTheWay(FolderInTheWay decide) { inTheWay_ = std::move(decide); }

    // The folder that holds the entry at components, created as needed; the descriptor stays
    // the folder's.
    int parentOf(const std::vector<std::string>& components) { return folderOf(components, components.size() - 1); }
    // A new, empty regular file, open for writing; the caller owns the descriptor.
    int createFile(const std::vector<std::string>& components);
    // The folder at components, made when missing; its identity.
    arcbridge::platform::Identity makeFolder(const std::vector<std::string>& components);
    // Best effort: a file that is gone is not missed.
    void removeFile(const std::vector<std::string>& components);
    // A FIFO with the permission bits mode, replacing a file or link at its place.
    void makeFifo(const std::vector<std::string>& components, mode_t mode);
    // A symbolic link holding target, replacing a file or link at its place.
    void makeSymlink(const std::vector<std::string>& components, const std::string& target);
    // A hard link to the file at source, replacing a file or link at its place; a copy of the
    // file where the file system refuses the link, or where link is false: then the copy's
    // identity.
    std::optional<arcbridge::platform::Identity> makeHardLink(const std::vector<std::string>& source,
                                                              const std::vector<std::string>& components, bool link);
    // Best effort: a link that is gone keeps nothing.
    void setLinkTimes(const std::vector<std::string>& components, const std::array<timespec, 2>& times);
    // The permission bits of the regular file at components, only while it is the very file
    // the run wrote (made: its identity). Best effort: a file that is gone, or was replaced by
    // any other, keeps nothing: a name alone could lead the bits to a file someone put there.
    // Nothing is made on the way: false when a folder on its way is gone (someone removed it
    // meanwhile), which stays gone.
    bool setFileMode(const std::vector<std::string>& components, mode_t mode, arcbridge::platform::Identity made);
    // The permission bits (when given) and the times of a folder, only while it is the very
    // folder the run made or merged into (made). Best effort as for a file; false when the
    // folder or one on its way is gone.
    bool setFolderAttributes(const std::vector<std::string>& components, std::optional<mode_t> mode,
                             const std::optional<std::array<timespec, 2>>& times, arcbridge::platform::Identity made);
    // What an object the run made in the hidden folder is once moved here: the folder it was
    // merged into, or the copy it became on another file system; itself when moved whole.
    arcbridge::platform::Identity movedHere(arcbridge::platform::Identity made) const;
    // Takes the folders that written (the hidden folder's writer) made, by place, as this
    // folder's, once moveInFrom moved them here: a folder later found by name at such a place
    // must be that very one (else throwFolderChanged), so no link, FIFO or fix-up goes into a
    // folder someone put in its place.
    void adoptFoldersOf(const OutputFolder& written);

    // A new folder in this one, named prefix and a random part, that only its owner may
    // enter, made with mkdirat and opened once (never following a link).
    PrivateFolder makePrivateFolder(const std::string& prefix);
    // Removes, through descriptors, the hidden folders of this folder named prefix and a random
    // part that a run which no longer runs left behind: the user's own, mode 0700, bearing the
    // mark a run sets on the folder it made (an extended attribute naming that very folder, which
    // a folder renamed to the shape lacks), unchanged for a minute and locked by no process (a
    // live run holds a lock on its own). own stays. Best effort: where the file system keeps no
    // extended attributes, nothing is removed.
    void removeAbandoned(const std::string& prefix, const PrivateFolder& own) noexcept;
    // Whether the name of hidden in this folder still holds that very folder.
    bool holds(const PrivateFolder& hidden) const noexcept;
    // Moves everything in the hidden folder here, by name, as an extraction would have written
    // it: a file replaces the file or link at its place; a folder is moved whole where nothing
    // is in its way, meets a link or file there as the question's answer for it says
    // (OverwriteQuestion::forFolder), and is merged into a folder that is there (which takes
    // its time). An entry that cannot take its place (isEntryFailure: a folder at a
    // file's place, permission refused) stays where it is and the others are moved, as writing
    // would have skipped it. Returns the first such entry's failure, named. With a question, a
    // file that would replace one is moved as its answer says (an entry skipped stays where it
    // is); Cancel ends the moves (the cancellation). Both trees are walked through
    // descriptors only (FolderChain); a folder found moved or replaced by someone else, the
    // hidden one included, ends the moves (throwFolderChanged).
    std::optional<BitSkippedItems> moveInFrom(const PrivateFolder& hidden, const OverwriteQuestion& question);
    // Empties the hidden folder through its descriptor and removes it from this folder, only
    // while its name still holds it. Returns 0; ESTALE when someone else moved or replaced it,
    // or a folder inside it (then nothing further is removed); or the errno of a removal that
    // failed.
    int removePrivateFolder(const PrivateFolder& hidden) noexcept;

private:
    // The folder made of the first count components, created as needed; the descriptor
    // stays owned by the folder's cache (files of one folder usually come together).
    int folderOf(const std::vector<std::string>& components, std::size_t count);
    // The folder that holds the entry at components, for the attributes set after the run,
    // found without making or replacing anything: -1 where its place was left to a file of
    // the host's or cannot be reached for the entry's own reason; gone tells that a folder on
    // the way is not there any more.
    int existingParentOf(const std::vector<std::string>& components, bool& gone);
    // The sub-folder components[i] of parent, made when missing (unless make is false); where
    // a file or link holds its place, as the policy answers (FolderInTheWay).
    // Checked against what the run met at that place before (throwFolderChanged).
    int enter(int parent, const std::vector<std::string>& components, std::size_t i, bool make = true);
    int openOrMake(int parent, const std::vector<std::string>& components, std::size_t i, bool make);
    // The name of components[i] on disk, as an earlier answer for its place made it; throws
    // EntrySkipped, or BitException (ENOTDIR), below a place that answer left to a file.
    const std::string& nameAt(const std::vector<std::string>& components, std::size_t i) const;

    arcbridge::platform::Descriptor root_;
    std::vector<std::string> cachedPath_;
    arcbridge::platform::Descriptor cached_;
    FolderInTheWay inTheWay_;
    // The answers given for folder places, by "/"-joined place.
    std::unordered_map<std::string, FolderAnswer> decided_;
    // The folders this run opened below the root, by "/"-joined place.
    std::unordered_map<std::string, arcbridge::platform::Identity> met_;
    // What moveInFrom made of the hidden folder's objects that did not move whole (movedHere).
    std::unordered_map<arcbridge::platform::Identity, arcbridge::platform::Identity, IdentityHash> movedTo_;
};

}  // namespace bit7z::disk
