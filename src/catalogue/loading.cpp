// Cread: an archive's listing into catalogue entries.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "catalogue/entry_order.h"
#include "catalogue/method_table.h"
#include "catalogue/permission_table.h"
#include "formats/detection.h"
#include "platform/path_helpers.h"
#include "session/host_paths.h"
#include "session/process_settings.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>

namespace {

// The longest path a Windows host can hold, and a depth far beyond any real archive's.
constexpr std::size_t kMaxPathLength = 32767;
constexpr std::size_t kMaxPathDepth = 4096;

// Each level of a path that the archive does not list as a folder becomes a folder entry
// holding its own whole path (twice, with its folderPath), so one name makes folders whose
// paths add up to its length times its depth: 3,991 levels in 32 KB would take 750 MB. The
// implicit folders' paths may therefore add up to kImplicitPathsPerItemPath times the
// length of the item paths, plus kImplicitPathAllowance code units. An item's implicit
// folders are prefixes of its path, one a level, so they add less than its depth times its
// length: every archive up to 32 levels deep passes whatever its names and however few
// folders it lists (a 20-level tree of 255-character names adds at most 20 times its
// paths). The allowance (8 MiB of folder paths) lets a small archive go deeper: one path of
// 1,000 one-letter levels passes, one of 2,500 (5 KB asking for 50 MB) does not. A 32 KB
// path of 3,991 levels is refused within 2 M code units, some 16 MB.
constexpr std::uint64_t kImplicitPathsPerItemPath = 32;
constexpr std::uint64_t kImplicitPathAllowance = 1 << 20;

void checkPathBounds(const std::wstring& path) {
    const auto depth = static_cast<std::size_t>(
        std::count_if(path.begin(), path.end(), [](wchar_t c) { return c == L'\\' || c == L'/'; }));
    if (path.size() > kMaxPathLength || depth > kMaxPathDepth) {
        throw bit7z::BitException("The archive holds an entry path too long to catalogue",
                                  std::make_error_code(std::errc::filename_too_long));
    }
}

bool endsInSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

// The first length - cut code units of path, or all of it when cut is larger.
std::wstring headOf(const std::wstring& path, std::size_t cut) {
    return cut > path.size() ? path : path.substr(0, path.size() - cut);
}

// folderPath and fullPath of an item from its path and the length of its name, before the
// separators are made "\".
void setPaths(FileInfo& entry, std::wstring path) {
    const std::size_t nameLength = entry.name.size();
    if (!entry.isDir) {
        entry.folderPath = headOf(path, nameLength);
        if (!endsInSeparator(entry.folderPath)) {
            entry.folderPath += L'\\';
        }
        entry.fullPath = std::move(path);
        return;
    }
    if (endsInSeparator(path)) {
        entry.folderPath = headOf(path, nameLength + 1);
    } else {
        entry.folderPath = headOf(path, nameLength);
        path += L'\\';
    }
    entry.fullPath = std::move(path);
    if (entry.folderPath.empty()) {
        entry.folderPath = L"\\";
    }
}

}  // namespace

void CFileManger::setTarballs(bool on) { tarballs = on; }

void CFileManger::Cread(std::wstring archive, const bit7z::BitInFormat* format, bit7z::Bit7zLibrary* library,
                        int calculateSizes, std::wstring password) {
    // A failed load leaves nothing of this archive nor of the one read before.
    clearAll();
    entryCounter = 0;
    comment.clear();
    openWarning.clear();
    openDamaged = false;
    struct EmptyOnFailure {
        CFileManger& catalogue;
        const int pending = std::uncaught_exceptions();
        ~EmptyOnFailure() {
            if (std::uncaught_exceptions() > pending) {
                catalogue.clearAll();
                catalogue.entryCounter = 0;
                catalogue.openWarning.clear();
                catalogue.openDamaged = false;
            }
        }
    } emptyOnFailure{*this};
    if (format == nullptr) {
        throw bit7z::BitException("No archive format given", make_error_code(bit7z::BitError::UnsupportedFormat));
    }
    requireUsablePath(archive, "archive path");
    if (library == nullptr) {
        library = &engineBinding();
    }
    // A first volume is read as the archive its set holds, as the extraction reads it, not as
    // the one file the volumes join into.
    if (*format == bit7z::BitFormat::Split) {
        if (const bit7z::BitInFormat* held = arcbridge::formats::archiveFormat(archive, library)) {
            format = held;
        }
    }
    // Closed before the arrangement, so that the engine's copy of the listing is freed before
    // the folders are made: the two are not held at once (a fifth of a large listing's peak).
    auto reader =
        std::make_unique<bit7z::BitArchiveReader>(*library, archive, *format, password, nameEncodingSetting, tarballs);

    archiveInfo.itemCount = reader->itemsCount();
    archiveInfo.folderCount = reader->foldersCount();
    archiveInfo.fileCount = archiveInfo.itemCount - archiveInfo.folderCount;
    archiveInfo.totalSize = reader->size();
    archiveInfo.totalPackedSize = reader->packSize();
    archiveInfo.hasPassword = reader->isPasswordDefined();
    comment = reader->comment();
    noteArchiveWarning(*reader);

    clearAll();
    entryCounter = 0;
    const std::uint32_t count = reader->itemsCount();
    ordered->reserve(count);
    permissions->expect(count);
    methods->expect(count);
    noteArchiveTraits(*reader);
    std::optional<std::wstring> archiveBaseName;  // made once, for nameless items only
    std::uint64_t itemPathLength = 0;
    std::vector<std::uint32_t> linkTargetsAsData;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!runState.load(std::memory_order_relaxed)) {
            clearAll();
            return;
        }
        // Every property read first, so that a failed read leaves no half-made entry.
        const bit7z::BitArchiveItem archived(reader->archive(), index);
        bit7z::BitArchiveItem::Listing item = archived.listing();
        const bit7z::BitArchiveItem::Ownership ownership = archived.ownership();
        const std::uint32_t method = methods->idOf(archived);
        // Built in place: items come in ascending index order, so each goes at the end.
        const std::size_t before = nodes.size();
        auto stored = nodes.insert_or_assign(nodes.end(), index, FileInfo());
        ordered->append(stored, nodes.size() != before);
        FileInfo& entry = stored->second;
        try {
            entry.index = index;
            entry.name = std::move(item.naming.name);
            entry.extension = std::move(item.naming.extension);
            if (entry.name.empty()) {
                if (!archiveBaseName) {
                    archiveBaseName = fileBaseName(archive);
                }
                entry.name = *archiveBaseName;
                if (!entry.extension.empty()) {
                    entry.name += L'.' + entry.extension;
                }
            }
            entry.isDir = item.naming.isDir;
            std::wstring path = std::move(item.naming.path);
            checkPathBounds(path);
            if (path.empty()) {
                path = entry.name;  // a nameless stream: named, so that FindByPath reaches it too
            }
            setPaths(entry, std::move(path));
            entry.size = item.size;
            entry.packedSize = item.packSize;
            entry.isEncrypted = item.isEncrypted;
            entry.crc = item.crc;
            entry.lastWriteTime = TimetypeToTimet(item.lastWriteTime);
            entry.hasLastWriteTime = item.lastWriteTimeStored;
            entry.creationTime = std::max<std::int64_t>(TimetypeToTimet(item.creationTime), -1);
        } catch (...) {
            nodes.erase(stored);  // the entries stored before it stay; a half-made one does not
            ordered->markStale();
            throw;
        }
        // Each "/" becomes "\" in one pass, as replacing one by one from the start would.
        std::replace(entry.folderPath.begin(), entry.folderPath.end(), L'/', L'\\');
        std::replace(entry.fullPath.begin(), entry.fullPath.end(), L'/', L'\\');
        if (entry.isDir) {
            folders.try_emplace(entry.fullPath, &entry);
        }
        itemPathLength += entry.fullPath.size();
        ++entryCounter;
        permissions->note(index, ownership);
        methods->note(index, method);
        noteLink(archived, entry.isDir, linkTargetsAsData);
    }
    readLinkTargets(*reader, linkTargetsAsData);
    usedNameEncoding = reader->nameEncoding();
    reader.reset();
    arrangeWithin(kImplicitPathsPerItemPath * itemPathLength + kImplicitPathAllowance);
    if (calculateSizes != 0) {
        CalculateSize();
    }
}
