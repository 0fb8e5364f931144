#include "bit7z/disk/outputfolder.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/cancellation.hpp"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/folder_chain.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::disk {

namespace {

[[noreturn]] void fail(const char* text, int error) {
    throw BitException(text, std::error_code(error, std::system_category()));
}

// Makes an entry at parent/name with make (true when done, errno set otherwise), removing a
// file or link that holds the name only when the name turns out taken: most places are free,
// and an unlink before every make would cost one more call each.
template <class Make>
void replacing(int parent, const char* name, const char* text, Make&& make) {
    if (make()) {
        return;
    }
    if (errno != EEXIST) {
        fail(text, errno);
    }
    if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
        fail(text, errno);
    }
    if (!make()) {
        fail(text, errno);
    }
}

int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The sub-folder, made when missing.
int makeAndOpenFolder(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("Failed to create the output folder", errno);
    }
    const int fd = openFolderAt(parent, name);
    if (fd < 0) {
        fail("Failed to create the output folder", errno);
    }
    return fd;
}

int mustOpenFolderAt(int parent, const std::string& name) {
    const int fd = openFolderAt(parent, name);
    if (fd < 0) {
        fail("Failed to create the output folder", errno);
    }
    return fd;
}

arcbridge::platform::Descriptor duplicate(int fd) {
    arcbridge::platform::Descriptor copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) {
        fail("Failed to create the output folder", errno);
    }
    return copy;
}

std::vector<std::string> namesIn(int folder) {
    std::optional<std::vector<std::string>> names = arcbridge::platform::folderNames(folder);
    if (!names) {
        fail("Failed to create the output folder", errno);
    }
    return std::move(*names);
}

// One folder of the hidden tree whose entries are being moved into the folder at its place.
struct MergeLevel {
    std::vector<std::string> names;
    std::size_t next = 0;
    std::optional<timespec> modified;
};

// Both chains go one folder down, into name (toName in to); returns its entries.
std::vector<std::string> enterBoth(arcbridge::platform::FolderChain& from, arcbridge::platform::FolderChain& to,
                                   const std::string& name, const std::string& toName) {
    arcbridge::platform::Descriptor source(mustOpenFolderAt(from.current(), name));
    arcbridge::platform::Descriptor target(mustOpenFolderAt(to.current(), toName));
    std::vector<std::string> names = namesIn(source.get());
    if (const int error = from.enter(name, std::move(source)); error != 0) {
        fail("Failed to create the output folder", error);
    }
    if (const int error = to.enter(toName, std::move(target)); error != 0) {
        from.leave();
        fail("Failed to create the output folder", error);
    }
    return names;
}

using MovedTo = std::unordered_map<arcbridge::platform::Identity, arcbridge::platform::Identity, IdentityHash>;

// Both chains stand in the folder the hidden one of identity source was merged into.
MergeLevel mergedInto(arcbridge::platform::FolderChain& to, const struct stat& source, std::vector<std::string> names,
                      MovedTo& moved) {
    arcbridge::platform::Identity target;
    if (!arcbridge::platform::identityOf(to.current(), target)) {
        fail("Failed to create the output folder", errno);
    }
    moved[{source.st_dev, source.st_ino}] = target;
    return MergeLevel{std::move(names), 0, source.st_mtim};
}

// Moves one entry of the current folders; place: its components below the hidden folder.
// Returns the level to work on when a folder met a folder (both chains then stand in it).
// moved gets what became of an object that did not move whole.
std::optional<MergeLevel> moveEntry(arcbridge::platform::FolderChain& from, arcbridge::platform::FolderChain& to,
                                    const std::string& name, const Place& place, const OverwriteQuestion& question,
                                    MovedTo& moved) {
    struct stat source {};
    if (::fstatat(from.current(), name.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
        fail("Failed to create the output file", errno);
    }
    if (!S_ISDIR(source.st_mode)) {
        std::optional<arcbridge::platform::Identity> copied;
        moveFileInto(from.current(), name, to.current(), place, question, &copied);
        if (copied) {
            moved[{source.st_dev, source.st_ino}] = *copied;
        }
        return std::nullopt;
    }
    struct stat target {};
    std::string toName = name;
    if (::fstatat(to.current(), name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(target.st_mode)) {
            return mergedInto(to, source, enterBoth(from, to, name, name), moved);
        }
        // A file or link of the host's holds the folder's place: it goes only as the answer
        // for it says; what is left out stays in the hidden folder.
        const FolderAnswer answer = question.forFolder(to.current(), place);
        switch (answer.kind) {
        case FolderAnswer::Replace:
            if (::unlinkat(to.current(), name.c_str(), 0) != 0) {
                fail("Failed to create the output folder", errno);
            }
            break;
        case FolderAnswer::Rename: toName = answer.name; break;
        case FolderAnswer::Skip: return std::nullopt;
        case FolderAnswer::Keep: fail("Failed to create the output folder", ENOTDIR);
        }
    } else if (errno != ENOENT) {
        fail("Failed to create the output folder", errno);
    }
    if (::renameat(from.current(), name.c_str(), to.current(), toName.c_str()) == 0) {
        return std::nullopt;
    }
    if (errno != EXDEV || ::mkdirat(to.current(), toName.c_str(), 0777) != 0) {
        fail("Failed to create the output folder", errno);
    }
    return mergedInto(to, source, enterBoth(from, to, name, toName), moved);
}

}  // namespace

bool isEntryFailure(const BitException& failure) noexcept {
    // A cancel ends the run, whichever entry it came at.
    if (isCancellation(failure) || failure.code().category() != std::system_category()) {
        return false;
    }
    switch (failure.code().value()) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EIO:
    case EMFILE:
    case ENFILE:
    case ENOMEM: return false;
    default: return true;
    }
}

std::string joinedPlace(const Place& place) {
    std::size_t size = place.size();
    for (const std::string& component : place) {
        size += component.size();
    }
    std::string joined;
    joined.reserve(size);
    for (const std::string& component : place) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += component;
    }
    return joined;
}

BitSkippedItems skippedEntry(const BitException& failure, const std::vector<std::string>& components) {
    return BitSkippedItems(
        std::string(failure.what()) + ": " + joinedPlace(components) + ": " + failure.code().message(), failure.code());
}

OutputFolder::OutputFolder(const std::wstring& root) {
    // No folder is not the working folder: a caller that lost its folder must not write
    // wherever the process happens to stand.
    if (root.empty()) {
        fail("Failed to create the output folder", ENOENT);
    }
    const std::string path = arcbridge::platform::toUtf8(root);
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    root_.reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root_.valid()) {
        fail("Failed to create the output folder", errno);
    }
}

int OutputFolder::folderOf(const std::vector<std::string>& components, std::size_t count) {
    if (count == 0) {
        return root_.get();
    }
    if (cached_.valid() && cachedPath_.size() == count &&
        std::equal(cachedPath_.begin(), cachedPath_.end(), components.begin())) {
        return cached_.get();
    }
    arcbridge::platform::Descriptor current;
    for (std::size_t i = 0; i < count; ++i) {
        current = arcbridge::platform::Descriptor(enter(current.valid() ? current.get() : root_.get(), components, i));
    }
    cached_ = std::move(current);
    cachedPath_.assign(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(count));
    return cached_.get();
}

const std::string& OutputFolder::nameAt(const std::vector<std::string>& components, std::size_t i) const {
    if (!decided_.empty()) {
        const auto found = decided_.find(joinedPlace(Place(components.begin(), components.begin() + i + 1)));
        if (found != decided_.end()) {
            switch (found->second.kind) {
            case FolderAnswer::Rename: return found->second.name;
            case FolderAnswer::Skip: throw EntrySkipped{};
            case FolderAnswer::Keep: fail("Failed to create the output folder", ENOTDIR);
            case FolderAnswer::Replace: break;
            }
        }
    }
    return components[i];
}

int OutputFolder::enter(int parent, const std::vector<std::string>& components, std::size_t i, bool make) {
    arcbridge::platform::Descriptor folder(openOrMake(parent, components, i, make));
    // A folder this run met before must be that very folder when it is found again by name:
    // someone who moved it and put another in its place does not redirect the writes.
    arcbridge::platform::Identity found;
    if (!arcbridge::platform::identityOf(folder.get(), found)) {
        fail("Failed to create the output folder", errno);
    }
    const auto [known, added] = met_.try_emplace(
        joinedPlace(Place(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(i) + 1)), found);
    if (!added && !(known->second == found)) {
        throwFolderChanged();
    }
    return folder.release();
}

int OutputFolder::openOrMake(int parent, const std::vector<std::string>& components, std::size_t i, bool make) {
    const std::string& name = nameAt(components, i);
    const int fd = openFolderAt(parent, name);
    if (fd >= 0) {
        return fd;
    }
    if (!make) {
        fail("Failed to create the output folder", errno == ELOOP ? ENOTDIR : errno);
    }
    if (errno != ELOOP && errno != ENOTDIR) {
        if (errno != ENOENT) {
            fail("Failed to create the output folder", errno);
        }
        return makeAndOpenFolder(parent, name);
    }
    // A file or link holds the folder's place: it is never followed, and it goes only as the
    // answer for it says (remembered for the entries below it).
    const Place place(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    const FolderAnswer answer = inTheWay_ ? inTheWay_(parent, place) : FolderAnswer{};
    decided_[joinedPlace(place)] = answer;
    switch (answer.kind) {
    case FolderAnswer::Replace:
        if (::unlinkat(parent, name.c_str(), 0) != 0) {
            fail("Failed to create the output folder", errno);
        }
        return makeAndOpenFolder(parent, name);
    case FolderAnswer::Rename: return makeAndOpenFolder(parent, answer.name);
    case FolderAnswer::Skip: throw EntrySkipped{};
    case FolderAnswer::Keep: break;
    }
    fail("Failed to create the output folder", ENOTDIR);
}

int OutputFolder::createFile(const std::vector<std::string>& components) {
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    int fd = -1;
    replacing(parent, name, "Failed to create the output file", [&] {
        fd = ::openat(parent, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    return fd;
}

arcbridge::platform::Identity OutputFolder::makeFolder(const std::vector<std::string>& components) {
    arcbridge::platform::Identity made;
    if (!arcbridge::platform::identityOf(folderOf(components, components.size()), made)) {
        fail("Failed to create the output folder", errno);
    }
    return made;
}

void OutputFolder::removeFile(const std::vector<std::string>& components) {
    ::unlinkat(folderOf(components, components.size() - 1), components.back().c_str(), 0);
}

void OutputFolder::makeFifo(const std::vector<std::string>& components, mode_t mode) {
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
        fail("Failed to create the output file", errno);
    }
    if (::mkfifoat(parent, name, mode) != 0) {
        fail("Failed to create the output file", errno);
    }
}

void OutputFolder::makeSymlink(const std::vector<std::string>& components, const std::string& target) {
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
        fail("Failed to create the link", errno);
    }
    if (::symlinkat(target.c_str(), parent, name) != 0) {
        fail("Failed to create the link", errno);
    }
}

std::optional<arcbridge::platform::Identity> OutputFolder::makeHardLink(const std::vector<std::string>& source,
                                                                        const std::vector<std::string>& components,
                                                                        bool link) {
    // Both folders are open at once; the cache holds one of them, so the other is duplicated
    // unless it is the same folder.
    const bool sameFolder =
        source.size() == components.size() && std::equal(source.begin(), source.end() - 1, components.begin());
    arcbridge::platform::Descriptor held;
    if (!sameFolder) {
        held = arcbridge::platform::Descriptor(::fcntl(folderOf(source, source.size() - 1), F_DUPFD_CLOEXEC, 0));
        if (!held.valid()) {
            fail("Failed to create the link", errno);
        }
    }
    const int parent = folderOf(components, components.size() - 1);
    const int from = sameFolder ? parent : held.get();
    const char* name = components.back().c_str();
    if (link) {
        bool linked = false;
        replacing(parent, name, "Failed to create the link", [&] {
            // Without AT_SYMLINK_FOLLOW: a link at the source would be linked itself, never followed.
            linked = ::linkat(from, source.back().c_str(), parent, name, 0) == 0;
            return linked ||
                   (errno != EEXIST && (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == EOPNOTSUPP));
        });
        if (linked) {
            return std::nullopt;
        }
    }
    struct stat made {};
    if (const int error = arcbridge::platform::copyFileAt(from, source.back(), parent, components.back(), &made)) {
        fail("Failed to create the output file", error);
    }
    return arcbridge::platform::Identity{made.st_dev, made.st_ino};
}

void OutputFolder::setLinkTimes(const std::vector<std::string>& components, const std::array<timespec, 2>& times) {
    ::utimensat(folderOf(components, components.size() - 1), components.back().c_str(), times.data(),
                AT_SYMLINK_NOFOLLOW);
}

int OutputFolder::existingParentOf(const std::vector<std::string>& components, bool& gone) {
    gone = false;
    try {
        // The last name of a place under a folder left to the host's file is checked as well.
        nameAt(components, components.size() - 1);
        const std::size_t count = components.size() - 1;
        if (count == 0) {
            return root_.get();
        }
        // Walked afresh, past the cache: a folder removed since it was cached is found gone.
        arcbridge::platform::Descriptor current;
        for (std::size_t i = 0; i < count; ++i) {
            current = arcbridge::platform::Descriptor(
                enter(current.valid() ? current.get() : root_.get(), components, i, false));
        }
        cached_ = std::move(current);
        cachedPath_.assign(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(count));
        return cached_.get();
    } catch (const EntrySkipped&) {
        return -1;
    } catch (const BitException& failure) {
        // A folder on the way that is not the run's any more: what it holds is not the run's.
        if (!isEntryFailure(failure) && failure.code() != make_error_code(BitError::OutputFolderChanged)) {
            throw;
        }
        gone = failure.code() == std::error_code(ENOENT, std::system_category());
        return -1;
    }
}

bool OutputFolder::setFileMode(const std::vector<std::string>& components, mode_t mode,
                               arcbridge::platform::Identity made) {
    bool gone = false;
    const int parent = existingParentOf(components, gone);
    if (parent < 0) {
        return !gone;
    }
    const arcbridge::platform::Descriptor file(
        ::openat(parent, components.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.valid() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        arcbridge::platform::Identity{status.st_dev, status.st_ino} == made) {
        ::fchmod(file.get(), mode);
    }
    return true;
}

bool OutputFolder::setFolderAttributes(const std::vector<std::string>& components, std::optional<mode_t> mode,
                                       const std::optional<std::array<timespec, 2>>& times,
                                       arcbridge::platform::Identity made) {
    bool gone = false;
    const int parent = existingParentOf(components, gone);
    if (parent < 0) {
        return !gone;
    }
    const arcbridge::platform::Descriptor folder(openFolderAt(parent, nameAt(components, components.size() - 1)));
    if (!folder.valid()) {
        return errno != ENOENT;
    }
    arcbridge::platform::Identity found;
    if (!arcbridge::platform::identityOf(folder.get(), found) || !(found == made)) {
        return true;
    }
    if (mode) {
        ::fchmod(folder.get(), *mode);
    }
    if (times) {
        ::futimens(folder.get(), times->data());
    }
    return true;
}

arcbridge::platform::Identity OutputFolder::movedHere(arcbridge::platform::Identity made) const {
    const auto found = movedTo_.find(made);
    return found != movedTo_.end() ? found->second : made;
}

void OutputFolder::adoptFoldersOf(const OutputFolder& written) {
    for (const auto& [place, identity] : written.met_) {
        met_.insert_or_assign(place, movedHere(identity));
    }
    // The folders found so far were found by name; the next walk checks each one again.
    cached_.reset();
    cachedPath_.clear();
}

PrivateFolder OutputFolder::makePrivateFolder(const std::string& prefix) {
    PrivateFolder hidden;
    if (const int error = arcbridge::platform::makePrivateFolder(root_.get(), prefix, hidden); error != 0) {
        if (error == ESTALE) {
            throwFolderChanged();
        }
        fail("Failed to create the output folder", error);
    }
    return hidden;
}

bool OutputFolder::holds(const PrivateFolder& hidden) const noexcept {
    return arcbridge::platform::holdsPrivateFolder(root_.get(), hidden);
}

std::optional<BitSkippedItems> OutputFolder::moveInFrom(const PrivateFolder& hidden,
                                                        const OverwriteQuestion& question) {
    if (!holds(hidden)) {
        throwFolderChanged();
    }
    std::optional<BitSkippedItems> skipped;
    arcbridge::platform::FolderChain from(duplicate(hidden.folder.get()));
    arcbridge::platform::FolderChain to(duplicate(root_.get()));
    std::vector<MergeLevel> levels;
    levels.push_back({namesIn(from.current()), 0, std::nullopt});
    Place place;
    while (!levels.empty()) {
        MergeLevel& level = levels.back();
        if (level.next < level.names.size()) {
            const std::string entry = level.names[level.next++];
            place.push_back(entry);
            std::optional<MergeLevel> deeper;
            try {
                deeper = moveEntry(from, to, entry, place, question, movedTo_);
            } catch (const BitException& failure) {
                if (!isEntryFailure(failure)) {
                    throw;
                }
                if (!skipped) {
                    skipped = skippedEntry(failure, place);
                }
            }
            if (deeper) {
                levels.push_back(std::move(*deeper));
            } else {
                place.pop_back();
            }
            continue;
        }
        if (level.modified) {
            const timespec times[2] = {{0, UTIME_OMIT}, *level.modified};
            ::futimens(to.current(), times);
        }
        levels.pop_back();
        if (!levels.empty()) {
            place.pop_back();
            if (from.leave() != 0 || to.leave() != 0) {
                throwFolderChanged();
            }
        }
    }
    return skipped;
}

void OutputFolder::removeAbandoned(const std::string& prefix, const PrivateFolder& own) noexcept {
    arcbridge::platform::removeAbandonedFolders(root_.get(), prefix, own.name);
}

int OutputFolder::removePrivateFolder(const PrivateFolder& hidden) noexcept {
    return arcbridge::platform::removePrivateFolder(root_.get(), hidden);
}

void throwFolderChanged() {
    throw BitException("Failed to create the output folder", make_error_code(BitError::OutputFolderChanged));
}

bool moveFileInto(int from, const std::string& fromName, int to, const Place& place, const OverwriteQuestion& question,
                  std::optional<arcbridge::platform::Identity>* copied) {
    Place answered = place;
    if (!question.settle(to, answered)) {
        return false;
    }
    const std::string& target = answered.back();
    // A rename replaces a file or a link without following it, and never a folder; a folder
    // of the output that is a mount point is reached by a copy.
    if (::renameat(from, fromName.c_str(), to, target.c_str()) != 0) {
        struct stat made {};
        const int error = errno == EXDEV ? arcbridge::platform::copyFileAt(from, fromName, to, target, &made) : errno;
        if (error != 0) {
            fail("Failed to create the output file", error);
        }
        if (copied != nullptr) {
            *copied = arcbridge::platform::Identity{made.st_dev, made.st_ino};
        }
    }
    return true;
}

}  // namespace bit7z::disk
