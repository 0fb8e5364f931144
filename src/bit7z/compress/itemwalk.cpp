#include "bit7z/compress/itemwalk.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/filetime.hpp"
#include "platform/descriptor.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"
#include "platform/wildcard.h"

#include <algorithm>
#include <cerrno>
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

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct Found {
    InputItem item;
    FolderId id{};
};

// Reads what is at a path: the path itself, or with followLinks what a link leads to. Nothing
// for a special file.
std::optional<Found> inspect(const std::string& path, bool followLinks = false) {
    struct statx info {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        const int error = errno;
        if (followLinks) {
            throw BitException::withDescription("Cannot follow the link \"" + path + "\"",
                                                std::error_code(error, std::system_category()));
        }
        throwCannotRead(path, error);
    }
    Found found;
    InputItem& item = found.item;
    item.diskPath = path;
    item.mode = info.stx_mode;
    item.modified = toFileTime(info.stx_mtime);
    item.accessed = toFileTime(info.stx_atime);
    item.created = toFileTime((info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime);
    found.id = {makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
    if (S_ISREG(info.stx_mode)) {
        item.kind = InputItem::Kind::File;
        item.size = info.stx_size;
    } else if (S_ISDIR(info.stx_mode)) {
        item.kind = InputItem::Kind::Folder;
    } else if (S_ISLNK(info.stx_mode)) {
        item.kind = InputItem::Kind::Link;
        std::string target(std::max<std::uint64_t>(info.stx_size, 1) + 1, '\0');
        for (;;) {
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            if (length < 0) {
                throwCannotRead(path, errno);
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
    void operator()(InputItem& item) {
        if (item.kind != InputItem::Kind::File || item.size != 0) {
            return;
        }
        const platform::Descriptor file(::open(item.diskPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
std::vector<std::string> listFolder(const std::string& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), ::closedir);
    if (!folder) {
        throwCannotRead(path, errno);
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
        errno = 0;
    }
    if (errno != 0) {
        throwCannotRead(path, errno);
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

class Walk {
public:
    // Folders found below a folder get entries of their own only when asked.
    Walk(std::vector<InputItem>& out, bool folderEntries, std::wstring filter)
        : out_(out), folderEntries_(folderEntries), filter_(std::move(filter)) {}

    void add(Found found, const std::wstring& archivePath) {
        found.item.archivePath = archivePath;
        if (found.item.isFolder()) {
            const FolderId id = found.id;
            const std::string disk = found.item.diskPath;
            if (folderEntries_ && !archivePath.empty()) {
                out_.push_back(std::move(found.item));
            }
            descend(disk, id, archivePath);
            return;
        }
        if (filter_.empty() || platform::matchesWildcard(filter_, fromUtf8(platform::fileName(found.item.diskPath)))) {
            readAhead_(found.item);
            out_.push_back(std::move(found.item));
        }
    }

private:
    void descend(const std::string& disk, FolderId id, const std::wstring& archivePath) {
        // Links are not followed, so only a bind mount can lead back into an ancestor.
        if (std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end()) {
            return;
        }
        ancestors_.push_back(id);
        for (const std::string& name : listFolder(disk)) {
            const std::string child = joinDisk(disk, name);
            if (auto found = inspect(child)) {
                add(std::move(*found), joinArchive(archivePath, fromUtf8(name)));
            }
        }
        ancestors_.pop_back();
    }

    std::vector<InputItem>& out_;
    bool folderEntries_;
    std::wstring filter_;
    std::vector<FolderId> ancestors_;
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

std::vector<InputItem> collectPaths(const std::vector<std::wstring>& paths) {
    std::vector<InputItem> items;
    Walk walk(items, true, L"");
    for (const std::wstring& path : paths) {
        const std::string disk = toUtf8(path);
        if (auto found = inspect(disk)) {
            walk.add(std::move(*found), entryName(disk));
        }
    }
    refuseDuplicates(items);
    return items;
}

std::vector<InputItem> collectFiles(const std::vector<std::wstring>& files) {
    std::vector<InputItem> items;
    ReadAhead readAhead;
    for (const std::wstring& path : files) {
        const std::string disk = toUtf8(path);
        auto found = inspect(disk);
        if (!found || found->item.isFolder()) {
            continue;
        }
        found->item.archivePath = entryName(disk);
        readAhead(found->item);
        items.push_back(std::move(found->item));
    }
    refuseDuplicates(items);
    return items;
}

std::vector<InputItem> collectMatching(const std::wstring& folder, const std::wstring& filter) {
    const std::string disk = toUtf8(folder);
    auto found = inspect(disk);
    if (!found || !found->item.isFolder()) {
        throwCannotRead(disk, ENOTDIR);
    }
    std::vector<InputItem> items;
    Walk walk(items, false, filter.empty() ? L"*" : filter);
    walk.add(std::move(*found), L"");
    return items;
}

void followLinks(std::vector<InputItem>& items) {
    ReadAhead readAhead;
    for (InputItem& item : items) {
        if (item.kind != InputItem::Kind::Link) {
            continue;
        }
        auto found = inspect(item.diskPath, true);
        if (!found || found->item.kind != InputItem::Kind::File) {
            throw BitException::withDescription("Cannot compress the link \"" + item.diskPath + "\": it leads to " +
                                                    (found ? "a folder" : "a device, pipe or socket") +
                                                    ", not a regular file",
                                                make_error_code(BitError::UnsupportedOperation));
        }
        found->item.archivePath = std::move(item.archivePath);
        readAhead(found->item);
        item = std::move(found->item);
    }
}

}  // namespace bit7z::compress
