// Construction, destruction and the entry table of the catalogue.
#include "catalogue/CFileManger.h"
#include "catalogue/entry_order.h"
#include "catalogue/permission_table.h"
#include "session/process_settings.h"

CFileManger::CFileManger(std::wstring appFolder)
    : entryCounter(0), runState(false), parentEntry(std::make_unique<FileInfo>()),
      ordered(std::make_unique<arcbridge::catalogue::EntryOrder>(nodes)),
      permissions(std::make_unique<arcbridge::catalogue::PermissionTable>()) {
    setAppFolderName(appFolder);
}

CFileManger::~CFileManger() { clearAll(); }

void CFileManger::addNode(FileInfo entry) {
    const std::uint32_t index = entry.index;
    auto [stored, inserted] = nodes.insert_or_assign(index, std::move(entry));
    ordered->append(stored, inserted);
}

FileInfo* CFileManger::getFileInfoForIndex(std::uint32_t index) {
    auto found = nodes.find(index);
    return found == nodes.end() ? nullptr : &found->second;
}

ArchiveInfo CFileManger::getArchiveInfo() { return archiveInfo; }

std::wstring CFileManger::archiveComment() const { return comment; }

void CFileManger::clearAll() {
    // The list and the folder index point into the entries, so they go first. Freeing the
    // list's large block after the entries' small ones would make malloc sort all of those.
    ordered->clear();
    folders.clear();
    nodes.clear();
    parentEntry.reset();
    links.clear();
    permissions->clear();
}

void CFileManger::setRunState(bool run) { runState.store(run, std::memory_order_relaxed); }

bool CFileManger::getRunState() { return runState.load(std::memory_order_relaxed); }
