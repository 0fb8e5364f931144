#include "bit7z/archive/outputfolder.hpp"

#include "bit7z/bitexception.hpp"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/utf8.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::archive {

namespace {

[[noreturn]] void fail(const char* text, int error) {
    throw BitException(text, std::error_code(error, std::system_category()));
}

// O_NOFOLLOW guards only the last component of a path, so name has to be a single component for
// links to be refused.
int openFolderAt(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The sub-folder, made when missing; anything else in its place is removed first.
int enterFolder(int parent, const std::string& name) {
    int fd = openFolderAt(parent, name);
    if (fd >= 0) {
        return fd;
    }
    // These are the errors openFolderAt gives for a link or a file in the way. unlinkat removes
    // the link itself, not what it points to.
    if (errno == ELOOP || errno == ENOTDIR) {
        if (::unlinkat(parent, name.c_str(), 0) != 0) {
            fail("Failed to create the output folder", errno);
        }
    } else if (errno != ENOENT) {
        fail("Failed to create the output folder", errno);
    }
    // EEXIST is accepted because something else may have made the folder in the meantime; the open
    // below still refuses a link or a file.
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("Failed to create the output folder", errno);
    }
    fd = openFolderAt(parent, name);
    if (fd < 0) {
        fail("Failed to create the output folder", errno);
    }
    return fd;
}

// For folders that must already be there, including "." and ".."; unlike enterFolder it creates
// and removes nothing.
int mustOpenFolderAt(int parent, const std::string& name) {
    const int fd = openFolderAt(parent, name);
    if (fd < 0) {
        fail("Failed to create the output folder", errno);
    }
    return fd;
}

// One folder whose entries are being moved into the folder at its place.
struct MergeLevel {
    std::string name;
    arcbridge::platform::Descriptor from;
    arcbridge::platform::Descriptor to;
    std::vector<std::string> names;
    // Index of the next name to handle. It advances before the entry is tried, so a failed entry
    // is not tried again.
    std::size_t next = 0;
    // The source folder's modification time, given to the target once its entries are in; empty
    // for the top level, whose target keeps its own.
    std::optional<timespec> modified;
};

// The two folders are opened in turn, each owned as soon as it is open.
MergeLevel mergeLevel(int fromParent, const std::string& fromName, int toParent, const std::string& toName,
                      std::optional<timespec> modified) {
    MergeLevel level;
    level.name = fromName;
    level.from.reset(mustOpenFolderAt(fromParent, fromName));
    level.to.reset(mustOpenFolderAt(toParent, toName));
    // The names are read in full before any entry moves, so the renames cannot disturb the
    // listing.
    std::optional<std::vector<std::string>> names = arcbridge::platform::folderNames(level.from.get());
    if (!names) {
        fail("Failed to create the output folder", errno);
    }
    level.names = std::move(*names);
    level.modified = modified;
    return level;
}

// The place of an entry of the deepest level, below the top one (the hidden folder itself).
std::vector<std::string> placeOf(const std::vector<MergeLevel>& levels, const std::string& entry) {
    std::vector<std::string> components;
    // Level 0 is skipped: levels hidden, a, b with the entry c.txt give a, b, c.txt.
    for (std::size_t i = 1; i < levels.size(); ++i) {
        components.push_back(levels[i].name);
    }
    components.push_back(entry);
    return components;
}

// Moves one entry; returns the level to descend into when a folder meets a folder. levels: the
// levels being merged, for the entry's place in the question.
std::optional<MergeLevel> moveEntry(int from, int to, const std::string& name, const std::vector<MergeLevel>& levels,
                                    const OverwriteQuestion& question) {
    struct stat source {};
    if (::fstatat(from, name.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
        fail("Failed to create the output file", errno);
    }
    if (!S_ISDIR(source.st_mode)) {
        std::string target = name;
        if (question && holdsNonFolder(to, name)) {
            std::optional<std::string> answered = question.nameFor(to, placeOf(levels, name));
            if (!answered) {
                return std::nullopt;
            }
            target = std::move(*answered);
        }
        // A rename replaces a file or a link without following it, and never a folder; a
        // folder of the output that is a mount point is reached by a copy.
        if (::renameat(from, name.c_str(), to, target.c_str()) != 0) {
            const int error = errno == EXDEV ? arcbridge::platform::copyFileAt(from, name, to, target) : errno;
            if (error != 0) {
                fail("Failed to create the output file", error);
            }
        }
        return std::nullopt;
    }
    struct stat target {};
    if (::fstatat(to, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(target.st_mode)) {
            return mergeLevel(from, name, to, name, source.st_mtim);
        }
        if (::unlinkat(to, name.c_str(), 0) != 0) {
            fail("Failed to create the output folder", errno);
        }
    } else if (errno != ENOENT) {
        fail("Failed to create the output folder", errno);
    }
    if (::renameat(from, name.c_str(), to, name.c_str()) == 0) {
        return std::nullopt;
    }
    if (errno != EXDEV || ::mkdirat(to, name.c_str(), 0777) != 0) {
        fail("Failed to create the output folder", errno);
    }
    return mergeLevel(from, name, to, name, source.st_mtim);
}

}  // namespace

bool isEntryFailure(const BitException& failure) noexcept {
    if (failure.code().category() != std::system_category()) {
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
        current =
            arcbridge::platform::Descriptor(enterFolder(current.valid() ? current.get() : root_.get(), components[i]));
    }
    cached_ = std::move(current);
    cachedPath_.assign(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(count));
    return cached_.get();
}

// Needs at least one component: with an empty list size() - 1 would wrap and back() would be
// undefined. removeFile and setFolderTime need the same.
int OutputFolder::createFile(const std::vector<std::string>& components) {
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    // A folder at this place makes unlinkat fail, so a file does not replace a folder.
    if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
        fail("Failed to create the output file", errno);
    }
    // O_EXCL makes the call fail if something has appeared at the name since the unlink, instead
    // of opening it.
    const int fd = ::openat(parent, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail("Failed to create the output file", errno);
    }
    return fd;
}

void OutputFolder::makeFolder(const std::vector<std::string>& components) { folderOf(components, components.size()); }

void OutputFolder::removeFile(const std::vector<std::string>& components) {
    ::unlinkat(folderOf(components, components.size() - 1), components.back().c_str(), 0);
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

void OutputFolder::makeHardLink(const std::vector<std::string>& source, const std::vector<std::string>& components,
                                bool link) {
    // Both folders are open at once; the cache holds one of them.
    const arcbridge::platform::Descriptor from(::fcntl(folderOf(source, source.size() - 1), F_DUPFD_CLOEXEC, 0));
    if (!from.valid()) {
        fail("Failed to create the link", errno);
    }
    const int parent = folderOf(components, components.size() - 1);
    const char* name = components.back().c_str();
    if (link) {
        if (::unlinkat(parent, name, 0) != 0 && errno != ENOENT) {
            fail("Failed to create the link", errno);
        }
        // Without AT_SYMLINK_FOLLOW: a link at the source would be linked itself, never followed.
        if (::linkat(from.get(), source.back().c_str(), parent, name, 0) == 0) {
            return;
        }
        if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
            fail("Failed to create the link", errno);
        }
    }
    if (const int error = arcbridge::platform::copyFileAt(from.get(), source.back(), parent, components.back())) {
        fail("Failed to create the output file", error);
    }
}

void OutputFolder::setLinkTimes(const std::vector<std::string>& components, const std::array<timespec, 2>& times) {
    ::utimensat(folderOf(components, components.size() - 1), components.back().c_str(), times.data(),
                AT_SYMLINK_NOFOLLOW);
}

void OutputFolder::setFolderAttributes(const std::vector<std::string>& components, std::optional<mode_t> mode,
                                       const std::optional<std::array<timespec, 2>>& times) {
    const arcbridge::platform::Descriptor folder(
        openFolderAt(folderOf(components, components.size() - 1), components.back()));
    if (!folder.valid()) {
        return;
    }
    if (mode) {
        ::fchmod(folder.get(), *mode);
    }
    if (times) {
        ::futimens(folder.get(), times->data());
    }
}

std::string OutputFolder::makePrivateFolder(const std::string& prefix) {
    for (;;) {
        char suffix[9];
        std::snprintf(suffix, sizeof suffix, "%08x", arcbridge::platform::secureRandom());
        std::string name = prefix + suffix;
        if (::mkdirat(root_.get(), name.c_str(), 0700) == 0) {
            return name;
        }
        if (errno != EEXIST) {
            fail("Failed to create the output folder", errno);
        }
    }
}

std::optional<BitSkippedItems> OutputFolder::moveInFrom(const std::string& name, const OverwriteQuestion& question) {
    // One pair of folders is open at a time, whatever the depth of the tree already in place:
    // a level's folders are closed while a deeper one is worked on and found again through
    // "..", and the levels live in a vector, not on the stack.
    std::optional<BitSkippedItems> skipped;
    std::vector<MergeLevel> levels;
    levels.push_back(mergeLevel(root_.get(), name, root_.get(), ".", std::nullopt));
    while (!levels.empty()) {
        MergeLevel& level = levels.back();
        if (level.next < level.names.size()) {
            const std::string& entry = level.names[level.next++];
            std::optional<MergeLevel> deeper;
            try {
                deeper = moveEntry(level.from.get(), level.to.get(), entry, levels, question);
            } catch (const BitException& failure) {
                if (!isEntryFailure(failure)) {
                    throw;
                }
                if (!skipped) {
                    skipped = skippedEntry(failure, placeOf(levels, entry));
                }
            }
            if (deeper) {
                level.from.reset();
                level.to.reset();
                levels.push_back(std::move(*deeper));
            }
            continue;
        }
        if (level.modified) {
            const timespec times[2] = {{0, UTIME_OMIT}, *level.modified};
            ::futimens(level.to.get(), times);
        }
        const MergeLevel done = std::move(level);
        levels.pop_back();
        if (!levels.empty()) {
            levels.back().from.reset(mustOpenFolderAt(done.from.get(), ".."));
            levels.back().to.reset(mustOpenFolderAt(done.to.get(), ".."));
        }
    }
    return skipped;
}

}  // namespace bit7z::archive
