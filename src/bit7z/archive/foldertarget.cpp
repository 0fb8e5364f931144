#include "bit7z/archive/foldertarget.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/cancellation.hpp"
#include "bit7z/engine/filetime.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/names/decodednames.hpp"
#include "platform/umask.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::archive {

using namespace engine;

namespace {

// A time before 1970 needs its fraction made positive: -1 tick of 100 ns divides into 0 s and a
// rest of -1, which becomes -1 s and 999999900 ns.
timespec toTimespec(FILETIME time) {
    const std::int64_t ticks = unixTicksOf(time);
    std::int64_t seconds = ticks / kFileTimeTicksPerSecond;
    std::int64_t rest = ticks % kFileTimeTicksPerSecond;
    if (rest < 0) {
        --seconds;
        rest += kFileTimeTicksPerSecond;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

// Access and modification time as futimens takes them: the access time is the modification
// time where the archive stores none; the creation time is the file system's.
std::optional<std::array<timespec, 2>> timesOf(IInArchive& archive, const ListedProperties& listed,
                                               std::uint32_t index) {
    const std::optional<FILETIME> modified = itemModificationTime(archive, index);
    const std::optional<FILETIME> accessed = itemAccessTime(archive, listed, index);
    if (!modified && !accessed) {
        return std::nullopt;
    }
    const timespec omit{0, UTIME_OMIT};
    const timespec mtime = modified ? toTimespec(*modified) : omit;
    return std::array<timespec, 2>{accessed ? toTimespec(*accessed) : mtime, mtime};
}

disk::OutputFolder outputOf(const FolderTargetOptions& options) {
    if (options.folder < 0) {
        return disk::OutputFolder(options.outDir);
    }
    arcbridge::platform::Descriptor copy(::fcntl(options.folder, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) {
        throw BitException("Failed to create the output folder", std::error_code(errno, std::system_category()));
    }
    return disk::OutputFolder(std::move(copy));
}

}  // namespace

FolderTarget::FolderTarget(IInArchive& archive, const ListedProperties& listed, const FolderTargetOptions& options)
    : archive_(archive), listed_(listed), folder_(outputOf(options)), outDir_(options.outDir),
      heldFixUps_(options.heldFixUps), question_(options.ask, options.outDir),
      unnamed_(unnamedItemName(options.archivePath, options.formatId)), restoreLinks_(options.restoreLinks),
      finishHere_(options.finishHere), strip_(options.stripComponents), umask_(arcbridge::platform::processUmask()),
      later_(options.restoreLinks) {
    folder_.setFolderInTheWay([this](int parent, const disk::Place& place) {
        // A file this run wrote gives way, as a later entry replaces an earlier one.
        if (later_.wroteFileAt(place)) {
            return disk::FolderAnswer{disk::FolderAnswer::Replace, {}};
        }
        return question_.forFolder(parent, place);
    });
}

disk::Place FolderTarget::placeFor(const std::wstring& path) const {
    return disk::entryPlace(path.empty() ? unnamed_ : path, strip_);
}

bool FolderTarget::writeDataFor(std::uint32_t index, std::uint32_t link) {
    // A link by inode (cpio) names no path: it names its source's.
    std::wstring namedPath = itemHardLinkTarget(archive_, listed_, link);
    disk::Place named = placeFor(namedPath.empty() ? itemRawPath(archive_, index) : namedPath);
    std::wstring path = itemRawPath(archive_, link);
    disk::Place place = placeFor(path);
    if (named.empty() || place.empty()) {
        return false;
    }
    later_.wroteDataOf(named, place);
    return dataPlaces_.emplace(index, std::move(place)).second;
}

template <class Step>
bool FolderTarget::creating(const disk::Place& components, Step&& step) {
    try {
        return disk::skippingEntryFailure(components, skipped_, std::forward<Step>(step));
    } catch (const BitException& failure) {
        // A cancel is not a write that failed: what was written is sound.
        writeFailed_ = writeFailed_ || !isCancellation(failure);
        throw;
    } catch (...) {
        writeFailed_ = true;
        throw;
    }
}

int FolderTarget::createFile(disk::Place& components, bool& renamed) {
    if (question_) {
        const std::string asked = components.back();
        if (!question_.settle(folder_.parentOf(components), components)) {
            return -1;
        }
        renamed = components.back() != asked;
    }
    return folder_.createFile(components);
}

void FolderTarget::placed(std::uint32_t index, const disk::Place& place, bool atItsOwnPlace) {
    if (!disk::HardLinkSources::listsLinks(listed_)) {
        return;
    }
    if (fates_.empty()) {
        std::uint32_t count = 0;
        archive_.GetNumberOfItems(&count);
        fates_.assign(count, Fate::NotPlaced);
    }
    if (index >= fates_.size()) {
        return;
    }
    fates_[index] = atItsOwnPlace ? Fate::AtItsPlace : Fate::Elsewhere;
    if (!atItsOwnPlace) {
        elsewhere_[index] = place;
    }
}

std::optional<disk::Place> FolderTarget::placeOf(std::uint32_t index) const {
    if (index >= fates_.size()) {
        return std::nullopt;
    }
    switch (fates_[index]) {
    case Fate::AtItsPlace: {
        return placeFor(itemRawPath(archive_, index));
    }
    case Fate::Elsewhere: return elsewhere_.at(index);
    case Fate::NotPlaced: break;
    }
    return std::nullopt;
}

const disk::HardLinkSources& FolderTarget::links() {
    // Read when the first hard link comes: an archive without any pays nothing.
    if (!links_) {
        std::uint32_t count = 0;
        archive_.GetNumberOfItems(&count);
        links_.emplace(archive_, listed_, count, strip_);
    }
    return *links_;
}

void FolderTarget::placeHardLink(std::uint32_t index, disk::Place place, const std::wstring& named) {
    const std::optional<std::uint32_t> source = links().sourceOf(index);
    // A hard link to a symbolic link is that link again, as GNU tar makes it.
    if (std::string target = source ? itemSymLinkTarget(archive_, listed_, *source) : std::string(); !target.empty()) {
        if (restoreLinks_) {
            later_.addSymlink(std::move(place), std::move(target), timesOf(archive_, listed_, *source));
        } else {
            writeTargetFile(*source, std::move(place), target);
        }
        return;
    }
    const std::optional<disk::Place> sourcePlace = source ? placeOf(*source) : std::nullopt;
    if (!sourcePlace) {
        // A source that this run did not write (skipped, not placed, not chosen) is never
        // stood in for by whatever holds its place: the link is left out and reported.
        if (source && *source < index) {
            if (!skipped_) {
                skipped_.emplace("Hard link to an entry that was not written: " + disk::joinedPlace(place),
                                 make_error_code(BitError::UnsafeLink));
            }
            return;
        }
        // A source later in the archive is linked by its place once the run is done.
        later_.addHardLink(std::move(place), disk::entryPlace(named, strip_));
        return;
    }
    // The entry that got its source's data (writeDataFor) is that file already.
    if (*sourcePlace == place) {
        return;
    }
    // Linked at once, to the file this run wrote for the source (under the name the question
    // gave it), as a sequential extraction finds it at this point of the archive.
    creating(place, [&] {
        if (!question_.settle(folder_.parentOf(place), place)) {
            return;
        }
        if (const auto copy = folder_.makeHardLink(*sourcePlace, place, restoreLinks_)) {
            later_.copiedTo(*sourcePlace, place, *copy);
        }
        wroteFile(place);
        placed(index, place, false);
    });
}

std::optional<mode_t> FolderTarget::permissionsOf(std::uint32_t index, std::optional<std::uint32_t> mode,
                                                  bool isDir) const {
    const mode_t created = (isDir ? 0777 : 0666) & ~umask_;
    mode_t wanted = created;
    if (mode) {
        // A link's bits mean nothing for the file that holds its target.
        if (S_ISLNK(*mode & S_IFMT)) {
            return std::nullopt;
        }
        // Never the set-id and sticky bits: an archive must not hand out privileges.
        wanted = static_cast<mode_t>(*mode & 0777) & ~umask_;
    } else if (!isDir && (readProperty(archive_, index, kpidAttrib).toUInt64() & kAttribReadOnly) != 0) {
        wanted = created & ~static_cast<mode_t>(0222);
    }
    if (wanted == created) {
        return std::nullopt;
    }
    return wanted;
}

ComPtr<ISequentialOutStream> FolderTarget::open(std::uint32_t index) {
    const auto moved = dataPlaces_.find(index);
    storedName_.reset();
    if (moved != dataPlaces_.end()) {
        fileMode_ = itemPosixMode(archive_, listed_, index);
        return openFile(index, moved->second, false);
    }
    std::wstring path = itemRawPath(archive_, index);
    // A tar symbolic link named "t3/" is marked a folder by the engine; it is the link.
    const bool isFolder = itemIsDir(archive_, index) && itemSymLinkTarget(archive_, listed_, index).empty();
    // A folder that names nothing is the output folder itself (a tar's entry ""); only a file
    // without a name is the one stream of a single-stream archive, named after the archive.
    if (path.empty() && isFolder) {
        return {};
    }
    disk::Place components = placeFor(path);
    if (components.empty()) {
        return {};
    }
    // The name as stored, not as decoded: "d\f.txt" of a Windows zip and its "d/f.txt" are two
    // names that decoding makes one place. Names that differ only in stripped components are
    // one name, as tar takes them: the later entry meets the earlier as a second entry of its
    // place.
    const std::wstring stored = names::storedPath(archive_, index);
    storedName_ = std::hash<std::wstring_view>{}(disk::strippedPath(stored, strip_));
    if (isFolder) {
        arcbridge::platform::Identity made;
        if (!creating(components, [&] { made = folder_.makeFolder(components); })) {
            return {};
        }
        later_.wrote(components, false);
        const std::optional<std::uint32_t> mode = itemPosixMode(archive_, listed_, index);
        later_.addFolder(std::move(components), permissionsOf(index, mode, true), timesOf(archive_, listed_, index),
                         made);
        return {};
    }
    // A hard link has no data of its own; it is made, or given a copy, once the file it names
    // is written.
    if (const std::wstring named = itemHardLinkTarget(archive_, listed_, index); !named.empty()) {
        placeHardLink(index, std::move(components), named);
        return {};
    }
    // An archive that names each entry's file (cpio) makes every later name of a file a hard
    // link to its first.
    if (listed_.has(kpidINode) && links().isLink(index)) {
        placeHardLink(index, std::move(components), {});
        return {};
    }
    fileMode_ = itemPosixMode(archive_, listed_, index);
    // A FIFO is made as one once the files are written, never as an empty file in its name.
    if (fileMode_ && S_ISFIFO(*fileMode_ & S_IFMT)) {
        later_.addFifo(std::move(components), static_cast<mode_t>(*fileMode_ & 0777) & ~umask_);
        return {};
    }
    if (restoreLinks_) {
        if (std::string target = itemSymLinkTarget(archive_, listed_, index); !target.empty()) {
            later_.addSymlink(std::move(components), std::move(target), timesOf(archive_, listed_, index));
            return {};
        }
        if (fileMode_ && S_ISLNK(*fileMode_ & S_IFMT)) {
            link_ = makeComObject<LinkDataStream>();
            filePath_ = std::move(components);
            return link_;
        }
    } else if (std::string target = itemSymLinkTarget(archive_, listed_, index); !target.empty()) {
        // A file holding the link's target, whatever data the handler gives for the link
        // (none for a link marked a folder, nor for ISO Rock Ridge links).
        writeTargetFile(index, std::move(components), target);
        return {};
    }
    return openFile(index, std::move(components), true);
}

void FolderTarget::writeTargetFile(std::uint32_t index, disk::Place components, const std::string& target) {
    int fd = -1;
    bool renamed = false;
    if (!creating(components, [&] { fd = createFile(components, renamed); }) || fd < 0) {
        return;
    }
    const arcbridge::platform::Descriptor file(fd);
    wroteFile(components);
    for (std::size_t done = 0; done < target.size();) {
        const ssize_t written = ::write(fd, target.data() + done, target.size() - done);
        if (written < 0 && errno != EINTR) {
            writeFailed_ = true;
            throw BitException("Failed to write the output file", std::error_code(errno, std::system_category()));
        }
        done += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    if (const auto times = timesOf(archive_, listed_, index)) {
        ::futimens(fd, times->data());
    }
}

void FolderTarget::wroteFile(const disk::Place& place) {
    if (!storedName_) {
        later_.wrote(place, true);
        return;
    }
    // A later entry of the same stored name replaces an earlier one as a sequential extraction
    // does; two different names that decoding made one are reported, once.
    if (later_.wroteFile(place, *storedName_) && !decodedTogether_) {
        decodedTogether_ = true;
        if (!skipped_) {
            skipped_.emplace("Two names of the archive come out as the same file: " + disk::joinedPlace(place),
                             std::make_error_code(std::errc::file_exists));
        }
    }
}

ComPtr<ISequentialOutStream> FolderTarget::openFile(std::uint32_t index, disk::Place components, bool ownPlace) {
    int fd = -1;
    bool renamed = false;
    if (!creating(components, [&] { fd = createFile(components, renamed); }) || fd < 0) {
        return {};
    }
    wroteFile(components);
    placed(index, components, ownPlace && !renamed);
    file_ = streams::FileOutStream::adopt(arcbridge::platform::Descriptor(fd));
    filePath_ = std::move(components);
    return file_;
}

void FolderTarget::close(std::uint32_t index, bool ok) {
    if (const ComPtr<LinkDataStream> link = std::move(link_)) {
        if (ok) {
            later_.addSymlink(std::move(filePath_), names::decodedLinkData(archive_, index, link->text()),
                              timesOf(archive_, listed_, index));
        }
        return;
    }
    const ComPtr<streams::FileOutStream> file = std::move(file_);
    if (!file) {
        return;
    }
    disk::Place path = std::move(filePath_);
    HRESULT result = file->flush();
    const int fd = file->descriptor();
    if (result == S_OK) {
        if (const auto times = timesOf(archive_, listed_, index)) {
            ::futimens(fd, times->data());
        }
        if (const std::optional<mode_t> mode = permissionsOf(index, fileMode_, false)) {
            // Bits that keep the owner from reading wait until the run's copies of the file
            // (hard links made as copies, moves across file systems) are made.
            arcbridge::platform::Identity made;
            if ((*mode & S_IRUSR) == 0 && ok && arcbridge::platform::identityOf(fd, made)) {
                later_.addFileMode(path, *mode, made);
            } else {
                ::fchmod(fd, *mode);
            }
        }
    }
    if (!ok) {
        damaged_.push_back(std::move(path));
    }
    const HRESULT closed = file->close();
    result = result != S_OK ? result : closed;
    if (result != S_OK) {
        writeFailed_ = true;
        throw BitException("Failed to write the output file", makeHresultCode(result));
    }
}

void FolderTarget::finish() {
    if (!finishHere_) {
        return;
    }
    std::optional<BitSkippedItems> skipped = applyDeferred(folder_, question_);
    if (!skipped_) {
        skipped_ = std::move(skipped);
    }
}

std::optional<BitSkippedItems> FolderTarget::applyDeferred(disk::OutputFolder& folder,
                                                           const disk::OverwriteQuestion& question) {
    // After the moves out of the hidden folder, its folders stand in the output folder.
    if (&folder != &folder_) {
        folder.adoptFoldersOf(folder_);
    }
    return later_.apply(folder, question, heldFixUps_, outDir_);
}

bool FolderTarget::writeFailed() const noexcept { return writeFailed_ || (file_ && file_->failed()); }

void FolderTarget::throwIfSkipped() const {
    if (skipped_) {
        throw *skipped_;
    }
}

void FolderTarget::dropUnsound() {
    link_ = {};
    if (file_) {
        file_->close();
        file_ = {};
        damaged_.push_back(std::move(filePath_));
    }
    for (const auto& path : damaged_) {
        folder_.removeFile(path);
    }
    damaged_.clear();
}

}  // namespace bit7z::archive
