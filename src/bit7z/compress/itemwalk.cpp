#include "bit7z/compress/itemwalk.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/tempname.hpp"
#include "bit7z/engine/filetime.hpp"
#include "bit7z/volumenames.hpp"
#include "platform/descriptor.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"
#include "platform/wildcard.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace bit7z::compress {

namespace {

namespace platform = arcbridge::platform;
using platform::fromUtf8;
using platform::toUtf8;

[[noreturn]] void throwCannotRead(const std::string& path, int error) {
    throw BitException::withDescription("Cannot read \"" + path + "\"", std::error_code(error, std::system_category()));
}

engine::FILETIME toFileTime(const struct statx_timestamp& time) noexcept {
    return engine::fileTimeOfUnix(time.tv_sec, time.tv_nsec);
}

struct Found {
    InputItem item;
};

// Reads what is at name in the folder (AT_FDCWD: name is a path): the entry itself, or with
// followLinks what a link leads to. Nothing for a special file. shown is its whole path.
std::optional<Found> inspect(int folder, const std::string& name, const std::string& shown, bool followLinks = false) {
    struct statx info {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(folder, name.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        const int error = errno;
        if (followLinks) {
            throw BitException::withDescription("Cannot follow the link \"" + shown + "\"",
                                                std::error_code(error, std::system_category()));
        }
        throwCannotRead(shown, error);
    }
    Found found;
    InputItem& item = found.item;
    item.diskPath = shown;
    item.name = name;
    item.mode = info.stx_mode;
    item.uid = info.stx_uid;
    item.gid = info.stx_gid;
    item.links = info.stx_nlink;
    const struct statx_timestamp& created = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime;
    item.modified = toFileTime(info.stx_mtime);
    item.accessed = toFileTime(info.stx_atime);
    item.created = toFileTime(created);
    item.modifiedNs = static_cast<std::uint16_t>(info.stx_mtime.tv_nsec % 100);
    item.accessedNs = static_cast<std::uint16_t>(info.stx_atime.tv_nsec % 100);
    item.createdNs = static_cast<std::uint16_t>(created.tv_nsec % 100);
    item.id = {makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
    if (S_ISREG(info.stx_mode)) {
        item.kind = InputItem::Kind::File;
        item.size = info.stx_size;
    } else if (S_ISDIR(info.stx_mode)) {
        item.kind = InputItem::Kind::Folder;
    } else if (S_ISLNK(info.stx_mode)) {
        item.kind = InputItem::Kind::Link;
        std::string target(std::max<std::uint64_t>(info.stx_size, 1) + 1, '\0');
        for (;;) {
            const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
            if (length < 0) {
                throwCannotRead(shown, errno);
            }
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        item.size = target.size();
        item.linkTarget.assign(target.begin(), target.end());
    } else {
        return std::nullopt;
    }
    return found;
}

// A file whose size reads as 0 may hold data all the same (procfs, sysfs, some FUSE file
// systems). Such a file is read to its end as it is taken, since a format that writes the size
// before the data (tar) must know it, and 7z stores no data for an entry of size 0. What such
// files hold in memory is bounded for the whole compression.
class ReadAhead {
public:
    // A file that cannot be opened is left to the engine, which reports it if it needs the data.
    // One that would wait for more (/proc/kmsg, trace pipes) gives what it holds now.
    void operator()(int folder, InputItem& item) {
        if (item.kind != InputItem::Kind::File || item.size != 0) {
            return;
        }
        const platform::Descriptor file(
            ::openat(folder, item.name.c_str(),
                     (item.throughLink ? 0 : O_NOFOLLOW) | O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!file.valid()) {
            return;
        }
        buffer_t data;
        byte_t chunk[16384];
        for (;;) {
            const ssize_t got = ::read(file.get(), chunk, sizeof(chunk));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 && errno != EAGAIN) {
                throwCannotRead(item.diskPath, errno);
            }
            if (got <= 0) {
                break;
            }
            if (static_cast<std::uint64_t>(got) > left_ - data.size()) {
                throw BitException::withDescription(
                    "Cannot read \"" + item.diskPath + "\": its size reads as 0, and its data go past the " +
                        std::to_string(kLimit >> 20) + " MiB that such files may hold in memory",
                    std::error_code(EFBIG, std::system_category()));
            }
            data.insert(data.end(), chunk, chunk + got);
        }
        left_ -= data.size();
        item.size = data.size();
        item.content = std::move(data);
    }

private:
    static constexpr std::uint64_t kLimit = std::uint64_t{64} << 20;

    std::uint64_t left_ = kLimit;
};

// The names in a folder, sorted so that archives come out the same on every run.
std::vector<std::string> listFolder(int folder, const std::string& shown) {
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* opened = own >= 0 ? ::fdopendir(own) : nullptr;
    if (opened == nullptr) {
        const int error = errno;
        if (own >= 0) {
            ::close(own);
        }
        throwCannotRead(shown, error);
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opened, ::closedir);
    ::rewinddir(opened);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(opened)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
        errno = 0;
    }
    if (errno != 0) {
        throwCannotRead(shown, errno);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joinDisk(const std::string& folder, const std::string& name) {
    return platform::withTrailingSlash(folder) + name;
}

std::wstring joinArchive(const std::wstring& prefix, const std::wstring& name) {
    return prefix.empty() ? name : prefix + L"/" + name;
}

bool matchesAny(const std::vector<std::wstring>& patterns, const std::wstring& path) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::wstring& pattern) { return platform::matchesWildcard(pattern, path); });
}

// Whether the path or a folder above it matches one of the patterns.
bool excludedPath(const std::vector<std::wstring>& patterns, std::wstring path) {
    for (;;) {
        if (matchesAny(patterns, path)) {
            return true;
        }
        const auto slash = path.rfind(L'/');
        if (slash == std::wstring::npos) {
            return false;
        }
        path.resize(slash);
    }
}

// The folder an input path lies in, as the caller named it.
std::shared_ptr<const WalkFolder> callerFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    const auto slash = trimmed.find_last_of('/');
    auto folder = std::make_shared<WalkFolder>();
    folder->name = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    folder->shownPath = folder->name;
    struct stat status {};
    if (::stat(folder->name.c_str(), &status) == 0) {
        folder->id = {status.st_dev, status.st_ino};
    }
    return folder;
}

// An input path as found: in its folder, under its last component.
std::optional<Found> inspectInput(const std::string& path) {
    std::shared_ptr<const WalkFolder> folder = callerFolder(path);
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    // A trailing separator, ".", ".." or "/" name the folder itself, as the path does.
    const std::string last(platform::fileName(trimmed));
    const bool wholePath = last.empty() || last == "." || last == ".." || trimmed == "/" || trimmed != path;
    auto found = inspect(AT_FDCWD, path, path);
    if (found) {
        found->item.folder = wholePath ? nullptr : std::move(folder);
        found->item.name = wholePath ? path : last;
    }
    return found;
}

class Walk {
public:
    // The filter, when given, names the files taken; a folder below the top becomes an entry
    // (its mode and times kept, empty or not) when the filter matches its name too, or when
    // something under it is taken.
    Walk(std::vector<InputItem>& out, std::wstring filter, const OwnOutput* own,
         std::vector<std::wstring> exclusions = {})
        : out_(out), filter_(std::move(filter)), own_(own), exclusions_(std::move(exclusions)) {}

    // An input: left out when its path or a folder above it is excluded.
    void addInput(Found found, const std::wstring& archivePath) {
        if (!exclusions_.empty() && !archivePath.empty() && excludedPath(exclusions_, archivePath)) {
            return;
        }
        add(std::move(found), archivePath);
    }

    void add(Found found, const std::wstring& archivePath) {
        InputItem& item = found.item;
        item.archivePath = archivePath;
        if (own_ != nullptr && own_->isOwn(item.folder ? item.folder->id : FileId{}, item.name, item.id)) {
            return;
        }
        if (item.isFolder()) {
            auto folder = std::make_shared<WalkFolder>();
            folder->parent = item.folder;
            folder->name = item.name;
            folder->shownPath = item.diskPath;
            folder->id = item.id;
            const bool entry = !archivePath.empty();
            const bool matched = entry && matchesFilter(item);
            if (entry) {
                out_.push_back(std::move(item));
            }
            const std::size_t taken = out_.size();
            descend(folder, archivePath);
            if (entry && !matched && out_.size() == taken) {
                out_.pop_back();
            }
            return;
        }
        if (matchesFilter(item)) {
            if (item.folder) {
                readAhead_(opener_.open(item.folder), item);
            } else {
                readAhead_(AT_FDCWD, item);
            }
            out_.push_back(std::move(item));
        }
    }

private:
    bool matchesFilter(const InputItem& item) const {
        return filter_.empty() || platform::matchesWildcard(filter_, fromUtf8(item.name));
    }

    void descend(const std::shared_ptr<const WalkFolder>& folder, const std::wstring& archivePath) {
        // Links are not followed, so only a bind mount can lead back into an ancestor.
        if (std::find(ancestors_.begin(), ancestors_.end(), folder->id) != ancestors_.end()) {
            return;
        }
        ancestors_.push_back(folder->id);
        // Everything in the folder is read while its descriptor is at hand.
        std::vector<Found> children;
        {
            const int fd = opener_.open(folder);
            for (const std::string& name : listFolder(fd, folder->shownPath)) {
                if (auto found = inspect(fd, name, joinDisk(folder->shownPath, name))) {
                    found->item.folder = folder;
                    children.push_back(std::move(*found));
                }
            }
        }
        for (Found& child : children) {
            const std::wstring childPath = joinArchive(archivePath, fromUtf8(child.item.name));
            // The folders above were looked at on the way down.
            if (!exclusions_.empty() && matchesAny(exclusions_, childPath)) {
                continue;
            }
            add(std::move(child), childPath);
        }
        ancestors_.pop_back();
    }

    std::vector<InputItem>& out_;
    std::wstring filter_;
    const OwnOutput* own_;
    std::vector<std::wstring> exclusions_;
    std::vector<FileId> ancestors_;
    FolderOpener opener_;
    ReadAhead readAhead_;
};

// The entry name of an input path: its last component, ignoring trailing separators; empty
// for ".", ".." and "/", whose contents then go to the top of the archive.
std::wstring entryName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    std::string name(platform::fileName(trimmed));
    if (name == "." || name == "..") {
        name.clear();
    }
    return fromUtf8(name);
}

// Two entries of one name would come out of the archive as one file: the engine's own tool
// refuses them, and so do we. Names compare exactly, as Linux compares file names.
void refuseDuplicates(const std::vector<InputItem>& items) {
    std::unordered_map<std::wstring_view, const InputItem*> byName;
    byName.reserve(items.size());
    for (const InputItem& item : items) {
        const auto [first, added] = byName.emplace(item.archivePath, &item);
        if (!added) {
            throw BitException::withDescription("Duplicate filename on disk: \"" + toUtf8(item.archivePath) +
                                                    "\" is both \"" + first->second->diskPath + "\" and \"" +
                                                    item.diskPath + "\"",
                                                std::error_code(EEXIST, std::system_category()));
        }
    }
}

}  // namespace

std::wstring keptEntryPath(const std::string& path) {
    std::vector<std::string_view> parts;
    const std::string_view text = path;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part == "..") {
            parts.clear();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string kept;
    for (const std::string_view part : parts) {
        kept += kept.empty() ? "" : "/";
        kept += part;
    }
    return fromUtf8(kept);
}

bool OwnOutput::isOwn(FileId folderId, const std::string& name, FileId fileId) const {
    if (archive && fileId == *archive) {
        return true;
    }
    if (folderId != folder) {
        return false;
    }
    if (name == archiveName || temporaries.matches(name)) {
        return true;
    }
    // The volumes of a set, and what a killed run left of them.
    if (const std::string stem = TempNames::stemIn(name); isOwnVolume(stem)) {
        return TempNames(stem, nameMax).matches(name);
    }
    return isOwnVolume(name);
}

bool OwnOutput::isOwnVolume(const std::string& name) const { return volumes && namesVolumeOf(name, archiveName); }

OwnOutput ownOutputOf(const std::string& archivePath, bool volumes) {
    std::shared_ptr<const WalkFolder> folder = callerFolder(archivePath);
    const long limit = ::pathconf(folder->name.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::string name(platform::fileName(archivePath));
    OwnOutput own{folder->id, name, TempNames(name, nameMax), nameMax, volumes, std::nullopt};
    struct stat status {};
    if (::stat(archivePath.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        own.archive = FileId{status.st_dev, status.st_ino};
    }
    return own;
}

std::vector<InputItem> collectPaths(const std::vector<std::wstring>& paths, const InputNaming& naming,
                                    const OwnOutput* own) {
    std::vector<InputItem> items;
    Walk walk(items, L"", own, naming.exclusions);
    for (const std::wstring& path : paths) {
        std::string disk = toUtf8(path);
        const std::wstring name = naming.keepPaths ? keptEntryPath(disk) : entryName(disk);
        if (!naming.folder.empty() && !disk.empty() && disk.front() != '/') {
            disk = platform::withTrailingSlash(naming.folder) + disk;
        }
        if (auto found = inspectInput(disk)) {
            walk.addInput(std::move(*found), name);
        }
    }
    refuseDuplicates(items);
    return items;
}

std::vector<InputItem> collectFiles(const std::vector<std::wstring>& files, const OwnOutput* own) {
    std::vector<InputItem> items;
    Walk walk(items, L"", own);
    for (const std::wstring& path : files) {
        const std::string disk = toUtf8(path);
        auto found = inspectInput(disk);
        if (!found) {
            continue;
        }
        // Skipping it would give an archive without what the caller asked for.
        if (found->item.isFolder()) {
            throw BitException::withDescription("Cannot compress \"" + disk +
                                                    "\" with the files: it is a folder, and only files are taken here",
                                                std::error_code(EISDIR, std::system_category()));
        }
        walk.add(std::move(*found), entryName(disk));
    }
    refuseDuplicates(items);
    return items;
}

std::vector<InputItem> collectMatching(const std::wstring& folder, const std::wstring& filter, const OwnOutput* own) {
    const std::string disk = toUtf8(folder);
    auto found = inspectInput(disk);
    if (!found || !found->item.isFolder()) {
        throwCannotRead(disk, ENOTDIR);
    }
    std::vector<InputItem> items;
    Walk walk(items, filter.empty() ? L"*" : filter, own);
    walk.add(std::move(*found), L"");
    return items;
}

void markHardLinks(std::vector<InputItem>& items) {
    std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, const InputItem*>> first;
    for (InputItem& item : items) {
        if (item.kind != InputItem::Kind::File || item.links < 2 || item.content) {
            continue;
        }
        const auto [found, added] = first[item.id.device].emplace(item.id.inode, &item);
        if (!added) {
            item.hardLinkTarget = found->second->archivePath;
            item.size = 0;
        }
    }
}

void followLinks(std::vector<InputItem>& items) {
    ReadAhead readAhead;
    FolderOpener opener;
    for (InputItem& item : items) {
        if (item.kind != InputItem::Kind::Link) {
            continue;
        }
        const int folder = item.folder ? opener.open(item.folder) : AT_FDCWD;
        auto found = inspect(folder, item.name, item.diskPath, true);
        if (!found || found->item.kind != InputItem::Kind::File) {
            throw BitException::withDescription("Cannot compress the link \"" + item.diskPath + "\": it leads to " +
                                                    (found ? "a folder" : "a device, pipe or socket") +
                                                    ", not a regular file",
                                                make_error_code(BitError::UnsupportedOperation));
        }
        // Read through the link, as gzip reads it: the identity checked later is the target's.
        found->item.archivePath = std::move(item.archivePath);
        found->item.folder = std::move(item.folder);
        found->item.name = std::move(item.name);
        found->item.throughLink = true;
        readAhead(folder, found->item);
        item = std::move(found->item);
    }
}

}  // namespace bit7z::compress
