// What an extraction into a folder does once every entry's data are written and in place:
// hard links, then symbolic links, then FIFOs, then the files' restrictive permissions, then the folders'
// permissions and times (the fix-up list, deepest first). So no entry is
// ever written through a link the run made, whatever order the archive uses, and writing into
// a folder neither changes its time nor meets its read-only bits.
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/disk/heldfixups.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/disk/overwritequestion.hpp"

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bit7z::disk {

class DeferredEntries {
public:
    // link false: hard links are made as copies (the host wants no links).
    explicit DeferredEntries(bool link) noexcept : link_(link) {}

    // The run wrote a file (or, isFile false, made a folder) at place.
    void wrote(const Place& place, bool isFile);
    // The same for a file of the entry whose stored name hashes to name; true when the run
    // wrote a file of another stored name at place before: decoding made the two names one.
    bool wroteFile(const Place& place, std::size_t name);
    // Whether the run wrote a file at place.
    bool wroteFileAt(const Place& place) const;
    // The data of the entry at named were written at place instead: the entry itself was not
    // extracted, a hard link to it was.
    void wroteDataOf(const Place& named, const Place& place);
    // A symbolic link at place holding target, created if target passes isSafeLinkTarget.
    void addSymlink(Place place, std::string target, std::optional<std::array<timespec, 2>> times);
    // A hard link at place to the file the run wrote for the entry at named.
    void addHardLink(Place place, Place named);
    // A FIFO at place with the permission bits mode, made after the links.
    void addFifo(Place place, mode_t mode);
    // The folder the run made (or found) at place, of identity made, gets these at the end.
    void addFolder(Place place, std::optional<mode_t> mode, std::optional<std::array<timespec, 2>> times,
                   arcbridge::platform::Identity made);
    // Permission bits for the file the run wrote at place (made: its identity), set after the
    // links (a copy must still read it) and before the folders.
    void addFileMode(Place place, mode_t mode, arcbridge::platform::Identity made);
    // A copy of the file at source was made at place (made: the copy's identity): it takes the
    // bits waiting for source.
    void copiedTo(const Place& source, const Place& place, arcbridge::platform::Identity made);

    // Does it all in folder, which holds what the run wrote. Every object is found by its place
    // but acted on only while it is the one the run made (OutputFolder::movedHere after the
    // moves); a link or FIFO whose folder is another one now is left out and reported. Links
    // that cannot be made safely
    // are left out and the others made; where a file or link of the folder's own holds a
    // link's place, question (when it has a callback) decides as for a file, and its Cancel
    // is thrown as the cancellation. Returns the failure naming the first left out (or
    // skipped as OutputFolder's isEntryFailure says). Other failures are thrown.
    // held: the folders' attributes go there instead of being set here.
    std::optional<BitSkippedItems> apply(OutputFolder& folder, const OverwriteQuestion& question,
                                         HeldFolderFixUps* held = nullptr, const std::wstring& outDir = {});

private:
    struct Symlink {
        Place place;
        std::string target;
        std::optional<std::array<timespec, 2>> times;
    };
    struct HardLink {
        Place place;
        Place named;
    };

    void makeHardLinks(OutputFolder& folder, const OverwriteQuestion& question);
    void makeSymlinks(OutputFolder& folder, const OverwriteQuestion& question);
    void makeFifos(OutputFolder& folder, const OverwriteQuestion& question);
    // Whether something the run wrote or linked holds place, or a folder on its way.
    bool blocked(const Place& place) const;
    void occupy(std::string joined, bool isFile);
    void refuse(const char* text, const Place& place);

    bool link_;
    // Each place the run wrote, "/"-joined: whether a file was written there, and the hash of
    // the stored name of the entry whose file holds it, when known.
    struct Written {
        bool isFile = false;
        std::optional<std::size_t> name;
    };
    std::unordered_map<std::string, Written> written_;
    std::unordered_map<std::string, Place> dataPlaces_;
    std::vector<Symlink> symlinks_;
    std::vector<HardLink> hardLinks_;
    std::vector<FolderFix> folders_;
    struct FileMode {
        Place place;
        mode_t mode;
        arcbridge::platform::Identity made;
    };
    std::vector<FileMode> fileModes_;
    std::vector<std::pair<Place, mode_t>> fifos_;
    std::optional<BitSkippedItems> skipped_;
    // Built by apply: every place the run holds, its folders included, and which are files
    // or links.
    std::unordered_set<std::string> occupied_;
    std::unordered_set<std::string> files_;
    std::unordered_set<std::string> links_;
};

}  // namespace bit7z::disk
