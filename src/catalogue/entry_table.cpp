// Construction, destruction and the entry table of the catalogue.
#include "catalogue/CFileManger.h"
#include "handle/process_settings.h"

CFileManger::CFileManger(std::wstring appFolder)
    : entryCounter(0), runState(false), parentEntry(std::make_unique<FileInfo>()) {
    setAppFolderName(appFolder);
}

CFileManger::~CFileManger() { clearAll(); }

void CFileManger::addNode(FileInfo entry) {
    const std::uint32_t index = entry.index;
    auto [stored, inserted] = nodes.insert_or_assign(index, std::move(entry));
    noteStored(stored, inserted);
}

void CFileManger::noteStored(std::map<std::uint32_t, FileInfo>::iterator entry, bool inserted) {
    if (!inserted) {
        return;
    }
    // The last node is the tree's rightmost, known at once; std::next would climb the tree.
    if (orderedStale.load(std::memory_order_relaxed) || entry != std::prev(nodes.end())) {
        orderedStale.store(true, std::memory_order_relaxed);
        return;
    }
    ordered.push_back(&entry->second);
}

const std::vector<FileInfo*>& CFileManger::entriesInOrder() {
    if (orderedStale.load(std::memory_order_acquire)) {
        const std::lock_guard lock(orderedRemaking);
        if (orderedStale.load(std::memory_order_relaxed)) {
            ordered.clear();
            ordered.reserve(nodes.size());
            for (auto& [index, entry] : nodes) {
                ordered.push_back(&entry);
            }
            orderedStale.store(false, std::memory_order_release);
        }
    }
    return ordered;
}

FileInfo* CFileManger::getFileInfoForIndex(std::uint32_t index) {
    auto found = nodes.find(index);
    return found == nodes.end() ? nullptr : &found->second;
}

ArchiveInfo CFileManger::getArchiveInfo() { return archiveInfo; }

void CFileManger::clearAll() {
    // The list and the folder index point into the entries, so they go first. Freeing the
    // list's large block after the entries' small ones would make malloc sort all of those.
    ordered.clear();
    ordered.shrink_to_fit();
    folders.clear();
    nodes.clear();
    orderedStale.store(false, std::memory_order_relaxed);
    parentEntry.reset();
    links.clear();
}

void CFileManger::setRunState(bool run) { runState.store(run, std::memory_order_relaxed); }

bool CFileManger::getRunState() { return runState.load(std::memory_order_relaxed); }
