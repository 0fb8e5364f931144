// Construction, destruction and the entry table of the catalogue.
#include "catalogue/CFileManger.h"
#include "handle/process_settings.h"

CFileManger::CFileManger(std::wstring appFolder)
    : entryCounter(0), runState(false), parentEntry(std::make_unique<FileInfo>()) {
    setAppFolderName(appFolder);
}

CFileManger::~CFileManger() { clearAll(); }

void CFileManger::addNode(FileInfo entry) { nodes.insert_or_assign(entry.index, std::move(entry)); }

FileInfo* CFileManger::getFileInfoForIndex(std::uint32_t index) {
    auto found = nodes.find(index);
    return found == nodes.end() ? nullptr : &found->second;
}

ArchiveInfo CFileManger::getArchiveInfo() { return archiveInfo; }

void CFileManger::clearAll() {
    // The folder index points into the entries, so it goes first.
    folders.clear();
    nodes.clear();
    parentEntry.reset();
}

void CFileManger::setRunState(bool run) { runState.store(run, std::memory_order_relaxed); }

bool CFileManger::getRunState() { return runState.load(std::memory_order_relaxed); }
