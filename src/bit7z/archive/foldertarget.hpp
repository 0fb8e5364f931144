// Extraction into a folder: each entry at its safe place under the folder, folders recreated,
// existing files replaced (or as the overwrite question's answer says), permission bits (less the umask, never set-id or sticky) and times
// restored. Symbolic and hard links are made after everything else (DeferredEntries); when
// links are not restored, a symbolic link comes out as a file holding its target. An entry
// that cannot be created (isEntryFailure) is skipped and the run goes on without it.
#pragma once

#include "bit7z/archive/extractcallback.hpp"
#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/linkdatastream.hpp"
#include "bit7z/disk/deferredentries.hpp"
#include "bit7z/disk/entryplace.hpp"
#include "bit7z/disk/hardlinks.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/disk/overwritequestion.hpp"
#include "bit7z/streams/fileoutstream.hpp"

#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace bit7z::archive {

// Where a FolderTarget writes and how.
struct FolderTargetOptions {
    // The output folder: its path names existing files in the question.
    std::wstring outDir;
    // An open folder to write into instead of outDir's (a hidden folder, held by its
    // descriptor); the descriptor stays the caller's and must outlive the target.
    int folder = -1;
    // Name an item that records no name (unnamedItemName).
    std::wstring archivePath;
    std::uint8_t formatId = 0;
    bool restoreLinks = true;
    // False: the links and folder attributes wait for applyDeferred, for a caller that moves
    // the entries into another folder first.
    bool finishHere = true;
    // The overwrite question's callback, or empty to replace files without asking.
    OverwriteCallback ask;
    // Where the folders' attributes wait for later extractions (HeldFolderFixUps), or null.
    disk::HeldFolderFixUps* heldFixUps = nullptr;
    // The leading components of every entry path left out of its place (entryPlace), as tar's
    // --strip-components; 0 keeps the paths whole.
    std::uint32_t stripComponents = 0;
};

class FolderTarget final : public ExtractTarget {
public:
    FolderTarget(engine::IInArchive& archive, const ListedProperties& listed, const FolderTargetOptions& options);

    // The data of the entry at index go to the place of the hard-link entry link, which names
    // it: the entry itself is not extracted in this run.
    // False when the link has no place of its own (its path reduces to nothing), or the entry
    // is written for another link already: then nothing is written for it here.
    bool writeDataFor(std::uint32_t index, std::uint32_t link);

    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;
    void close(std::uint32_t index, bool ok) override;
    void finish() override;
    // The links and folder attributes, in folder, which holds what was written; question asks
    // before a link replaces a file. Returns the failure naming the first link left out, if any.
    std::optional<BitSkippedItems> applyDeferred(disk::OutputFolder& folder, const disk::OverwriteQuestion& question);

    // After a failed run: whether writing into the folder is what failed, and removal of the
    // files whose data did not come out whole: the one being written when the run ended and
    // those the engine found damaged (a truncated file passes for a good one).
    bool writeFailed() const noexcept;
    void dropUnsound();
    // After the run: throws the failure of the first entry that was skipped, if any.
    void throwIfSkipped() const;

private:
    // Runs a step that creates the entry at components. False when the entry is skipped;
    // other failures are remembered as a failed write and thrown.
    template <class Step>
    bool creating(const disk::Place& components, Step&& step);
    // The place of an entry stored at path (the unnamed item's name for an empty one).
    disk::Place placeFor(const std::wstring& path) const;
    // ownPlace: components is the entry's own place (not a hard link's it writes for).
    engine::ComPtr<engine::ISequentialOutStream> openFile(std::uint32_t index, disk::Place components, bool ownPlace);
    // Where this run placed each file, for the hard links to it (kept only for archives that
    // list hard links): at its own place, which is not stored, or elsewhere (renamed).
    void placed(std::uint32_t index, const disk::Place& place, bool atItsOwnPlace);
    std::optional<disk::Place> placeOf(std::uint32_t index) const;
    // Without links: the file at components holds the symbolic link's target.
    void writeTargetFile(std::uint32_t index, disk::Place components, const std::string& target);
    // The hard link at index, at place: linked at once to the file this run wrote for its
    // source (HardLinkSources), deferred when the source comes later, left out and reported
    // when the source was not written.
    void placeHardLink(std::uint32_t index, disk::Place place, const std::wstring& named);
    // Notes the file just made at place for the entry being extracted.
    void wroteFile(const disk::Place& place);
    // The archive's hard links, read once.
    const disk::HardLinkSources& links();
    // The entry's file, under the name the question's answer gives it (components changed to
    // it, renamed set); -1 when the entry is skipped.
    int createFile(disk::Place& components, bool& renamed);
    // The stored bits (mode, as itemPosixMode gives it) less the umask; nothing when they are
    // what a new file gets anyway.
    std::optional<mode_t> permissionsOf(std::uint32_t index, std::optional<std::uint32_t> mode, bool isDir) const;

    engine::IInArchive& archive_;
    const ListedProperties& listed_;
    disk::OutputFolder folder_;
    std::wstring outDir_;
    disk::HeldFolderFixUps* heldFixUps_;
    disk::OverwriteQuestion question_;
    std::wstring unnamed_;
    bool restoreLinks_;
    bool finishHere_;
    std::uint32_t strip_;
    mode_t umask_;
    std::unordered_map<std::uint32_t, disk::Place> dataPlaces_;
    enum class Fate : std::uint8_t { NotPlaced, AtItsPlace, Elsewhere };
    std::vector<Fate> fates_;
    std::unordered_map<std::uint32_t, disk::Place> elsewhere_;
    std::optional<disk::HardLinkSources> links_;
    // The hash of the stored name of the entry being extracted (none for data written at a
    // hard link's place), and whether a collision of decoded names was reported.
    std::optional<std::size_t> storedName_;
    bool decodedTogether_ = false;
    engine::ComPtr<streams::FileOutStream> file_;
    engine::ComPtr<LinkDataStream> link_;
    disk::Place filePath_;
    // The stored mode of the file being written.
    std::optional<std::uint32_t> fileMode_;
    std::vector<disk::Place> damaged_;
    bool writeFailed_ = false;
    std::optional<BitSkippedItems> skipped_;
    disk::DeferredEntries later_;
};

}  // namespace bit7z::archive
