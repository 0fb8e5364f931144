// The folder tree over the entry table: links, implicit folders, folder sizes and the parent
// pseudo-entry.
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "catalogue/entry_order.h"

#include <limits>
#include <system_error>

namespace {

const std::wstring kTopLevel = L"\\";

}  // namespace

std::uint32_t CFileManger::implicitFolderIndex() const {
    // After Cread entryCounter lies past every index. Entries the host added may sit there;
    // overwriting one would leave links to an entry that changed under them, so the folder
    // goes past the highest index instead.
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    const auto wanted = static_cast<std::uint32_t>(entryCounter);
    if (nodes.empty() || nodes.rbegin()->first < wanted) {
        return wanted;
    }
    if (nodes.rbegin()->first != kLast) {
        return nodes.rbegin()->first + 1;
    }
    // The highest index is taken too: the first free one from entryCounter on, else from 0.
    std::uint32_t index = wanted;
    for (auto at = nodes.lower_bound(wanted); at != nodes.end() && at->first == index; ++at) {
        if (index == kLast) {
            index = 0;
            for (auto low = nodes.begin(); low != nodes.end() && low->first == index; ++low) {
                ++index;
            }
            return index;
        }
        ++index;
    }
    return index;
}

void CFileManger::arrange() { arrangeWithin(std::numeric_limits<std::uint64_t>::max()); }

void CFileManger::arrangeWithin(std::uint64_t implicitPathLimit) {
    // The files of one folder mostly follow each other, so the folder found last is tried
    // before the index. A path keeps the folder it maps to: this pass only adds paths.
    const std::wstring* lastPath = nullptr;
    FileInfo* lastFolder = nullptr;
    std::vector<FileInfo*> made;  // the implicit folders, in the order they were made
    std::uint64_t implicitPathLength = 0;
    // False when the run flag stopped the pass (the catalogue is emptied then).
    const auto link = [&](FileInfo& entry) {
        if (!runState.load(std::memory_order_relaxed)) {
            clearAll();
            return false;
        }
        if (entry.folderPath == kTopLevel || entry.isParentEntry) {
            return true;
        }
        const std::wstring& path = entry.folderPath;
        if (lastPath == nullptr || *lastPath != path) {
            auto folder = folders.lower_bound(path);
            if (folder == folders.end() || folder->first != path) {
                implicitPathLength += path.size();
                if (implicitPathLength > implicitPathLimit) {
                    clearAll();
                    throw bit7z::BitException("The archive nests its entries too deeply to catalogue",
                                              std::make_error_code(std::errc::filename_too_long));
                }
                made.push_back(&addImplicitFolder(path, entry.lastWriteTime));
                made.back()->hasLastWriteTime = entry.hasLastWriteTime;
                folder = folders.emplace_hint(folder, path, made.back());
            }
            lastPath = &folder->first;
            lastFolder = folder->second;
        }
        // Host edits can name a folder inside its own subfolder (or itself); that link would
        // make the walk up endless, so the entry stays where it is.
        if (!liesWithin(*lastFolder, entry)) {
            entry.parent = lastFolder;
            lastFolder->children.push_back(&entry);
        }
        return true;
    };
    // The entries there are, in index order, then the folders made on the way, which go past
    // the highest index unless it is the last one there is: either way each is visited, so
    // its own missing folders are made in turn. The index-ordered list is walked, since a
    // walk of the map waits on each node's links; it may grow meanwhile, never shrink.
    const std::vector<FileInfo*>& order = ordered->view();
    const std::size_t present = order.size();
    for (std::size_t position = 0; position < present; ++position) {
        if (!link(*order[position])) {
            return;
        }
    }
    for (std::size_t position = 0; position < made.size(); ++position) {
        if (!link(*made[position])) {
            return;
        }
    }
}

bool CFileManger::liesWithin(const FileInfo& folder, const FileInfo& entry) const {
    // Bounded, since links the host wrote itself may already run in a circle.
    std::size_t steps = nodes.size() + 1;
    for (const FileInfo* at = &folder; at != nullptr && steps > 0; at = at->parent, --steps) {
        if (at == &entry) {
            return true;
        }
    }
    return false;
}

FileInfo& CFileManger::addImplicitFolder(const std::wstring& path, std::int64_t lastWriteTime) {
    const std::uint32_t index = implicitFolderIndex();
    const std::size_t before = nodes.size();
    const auto stored = nodes.insert_or_assign(nodes.end(), index, FileInfo());  // most often the last
    ordered->append(stored, nodes.size() != before);
    FileInfo& made = stored->second;
    made.index = index;
    made.name = ws_split(path.substr(0, path.size() - 1), kTopLevel).back();
    made.isDir = true;
    made.fullPath = path;
    const std::size_t nameEnd = made.name.size() + 1;
    made.folderPath = nameEnd > path.size() ? path : path.substr(0, path.size() - nameEnd);
    if (made.folderPath.empty()) {
        made.folderPath = kTopLevel;
    }
    made.lastWriteTime = lastWriteTime;
    ++entryCounter;
    return made;
}

void CFileManger::CalculateSize() {
    // The index-ordered list, since a walk of the map waits on each node's links in turn; the
    // pass adds no entry, so the list stays valid throughout.
    for (const FileInfo* at : ordered->view()) {
        if (!runState.load(std::memory_order_relaxed)) {
            clearAll();
            return;
        }
        const FileInfo& entry = *at;
        if (entry.isDir) {
            continue;
        }
        // As many steps as there are entries at most, against links the host wrote in a circle.
        std::size_t steps = nodes.size();
        for (FileInfo* folder = entry.parent; folder != nullptr && steps > 0; folder = folder->parent, --steps) {
            folder->size += entry.size;
            folder->packedSize += entry.packedSize;
        }
    }
}

FileInfo* CFileManger::GetFileParent(FileInfo* folder) {
    if (folder == nullptr) {
        return nullptr;
    }
    if (folder == parentEntry.get()) {
        return folder;  // made its own parent, it would lead up into itself for ever
    }
    if (!parentEntry) {
        parentEntry = std::make_unique<FileInfo>();
    }
    FileInfo& entry = *parentEntry;
    entry.index = static_cast<std::uint32_t>(nodes.size() + 1);
    entry.name = L".0";
    entry.extension.clear();
    entry.isDir = true;
    entry.folderPath = folder->fullPath;
    entry.fullPath = folder->fullPath + L".0\\";
    entry.size = 0;
    entry.packedSize = 0;
    entry.crc = 0;
    entry.lastWriteTime = 0;
    entry.isEncrypted = false;
    entry.isParentEntry = true;
    entry.parent = folder;
    return parentEntry.get();
}
