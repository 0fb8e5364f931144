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
    if (orderedStale.load(std::memory_order_relaxed) || std::next(entry) != nodes.end()) {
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
    // The folder index points into the entries, so it goes first.
    folders.clear();
    nodes.clear();
    ordered.clear();
    ordered.shrink_to_fit();
    orderedStale.store(false, std::memory_order_relaxed);
    parentEntry.reset();
}

void CFileManger::setRunState(bool run) { runState.store(run, std::memory_order_relaxed); }

bool CFileManger::getRunState() { return runState.load(std::memory_order_relaxed); }
