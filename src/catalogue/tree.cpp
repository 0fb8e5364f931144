// The folder tree over the entry table: links, implicit folders, folder sizes and the parent
// pseudo-entry.
#include "catalogue/CFileManger.h"

#include <algorithm>
#include <limits>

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

void CFileManger::arrange() {
    // The files of one folder mostly follow each other, so the folder found last is tried
    // before the index. A path keeps the folder it maps to: this pass only adds paths.
    const std::wstring* lastPath = nullptr;
    FileInfo* lastFolder = nullptr;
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
                folder = folders.emplace_hint(folder, path, &addImplicitFolder(path, entry.lastWriteTime));
            }
            lastPath = &folder->first;
            lastFolder = folder->second;
        }
        // A folder cannot hold itself; such a link would make the parent chain endless.
        if (lastFolder != &entry) {
            entry.parent = lastFolder;
            lastFolder->children.push_back(&entry);
        }
        return true;
    };
    // Entries added on the way have higher indices, so the walk reaches them and creates
    // their missing ancestors in turn. The index-ordered list is walked while it stays whole
    // (a new last entry is appended to it), since a walk of the map waits on each node's links;
    // an implicit folder that had to go below the highest index ends it, and the map is walked
    // on from there.
    const std::vector<FileInfo*>& order = entriesInOrder();
    std::size_t position = 0;
    for (; position < order.size() && !orderedStale.load(std::memory_order_relaxed); ++position) {
        if (!link(*order[position])) {
            return;
        }
    }
    if (position == 0 || !orderedStale.load(std::memory_order_relaxed)) {
        return;
    }
    // The node of the entry visited last; its index field is the host's to change.
    const FileInfo* visited = order[position - 1];
    auto at = nodes.find(visited->index);
    if (at == nodes.end() || &at->second != visited) {
        at = std::find_if(nodes.begin(), nodes.end(), [visited](const auto& node) { return &node.second == visited; });
    }
    for (++at; at != nodes.end(); ++at) {
        if (!link(at->second)) {
            return;
        }
    }
}

FileInfo& CFileManger::addImplicitFolder(const std::wstring& path, std::int64_t lastWriteTime) {
    const std::uint32_t index = implicitFolderIndex();
    const std::size_t before = nodes.size();
    const auto stored = nodes.insert_or_assign(nodes.end(), index, FileInfo());  // most often the last
    noteStored(stored, nodes.size() != before);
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
    for (const FileInfo* at : entriesInOrder()) {
        if (!runState.load(std::memory_order_relaxed)) {
            clearAll();
            return;
        }
        const FileInfo& entry = *at;
        if (entry.isDir) {
            continue;
        }
        for (FileInfo* folder = entry.parent; folder != nullptr; folder = folder->parent) {
            folder->size += entry.size;
            folder->packedSize += entry.packedSize;
        }
    }
}

FileInfo* CFileManger::GetFileParent(FileInfo* folder) {
    if (folder == nullptr) {
        return nullptr;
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
