// The values the host callbacks carry as plain numbers, named, and what counts as an item of
// the archive (an entry the engine lists, not a folder the catalogue adds for its paths).
#pragma once

#include <arcbridge/catalogue/CFileManger.h>
#include <arcbridge/catalogue/FileInfo.h>

#include <cstdint>

namespace hostkit {

// The answer of the FileNameEx callback for one entry of an interactive extraction.
enum class Decision : std::int32_t {
    Skip = 0,  // the entry is not extracted
    OtherFolder = 1,  // into the other folder, in the first batch
    OtherFolderLast = 2,  // into the other folder, in a last batch of its own
    MainFolder = 3,  // into the main folder
};

constexpr std::int32_t toCallback(Decision decision) { return static_cast<std::int32_t>(decision); }

// The batch the FileNameDoneEx callback reports as done (its bool).
enum class Batch : bool {
    First = false,  // the batch of OtherFolder (or an entry of it extracted on its own)
    Last = true,  // the batch of OtherFolderLast
};

constexpr Batch batchOf(bool secondBatch) { return secondBatch ? Batch::Last : Batch::First; }

// What CFileManger::getLinkKind says of an entry.
enum class LinkKind : int { None = 0, Symbolic = 1, Hard = 2 };

inline LinkKind linkKindOf(CFileManger& catalogue, std::uint32_t index, std::wstring* target = nullptr) {
    return static_cast<LinkKind>(catalogue.getLinkKind(index, target));
}

// Whether the entry is one the archive lists (its index below the archive's item count), not a
// folder the catalogue made for the paths below it; only items can be extracted by index.
inline bool isArchiveItem(const FileInfo& entry, const ArchiveInfo& info) { return entry.index < info.itemCount; }
inline bool isArchiveItem(CFileManger& catalogue, const FileInfo& entry) {
    return isArchiveItem(entry, catalogue.getArchiveInfo());
}

}  // namespace hostkit
