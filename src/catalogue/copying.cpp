// Copies of a catalogue: the copy owns entries of its own, and every link between entries
// (parent, children, the folder index, the parent pseudo-entry's parent) is moved over to
// them, so that clearing or destroying either catalogue leaves the other intact.
#include "catalogue/CFileManger.h"
#include "catalogue/entry_order.h"
#include "catalogue/method_table.h"
#include "catalogue/permission_table.h"

#include <unordered_map>

namespace {

using Relink = std::unordered_map<const FileInfo*, FileInfo*>;

// A link to an entry of the source becomes a link to its copy; a link to anything else (the
// host may set links itself) is kept as it is.
FileInfo* relinked(const Relink& relink, FileInfo* entry) {
    auto found = relink.find(entry);
    return found == relink.end() ? entry : found->second;
}

void relinkEntry(const Relink& relink, FileInfo& entry) {
    entry.parent = relinked(relink, entry.parent);
    for (FileInfo*& child : entry.children) {
        child = relinked(relink, child);
    }
}

}  // namespace

CFileManger::CFileManger(const CFileManger& other)
    : archiveInfo(other.archiveInfo), entryCounter(other.entryCounter), runState(other.runState.load()),
      ordered(std::make_unique<arcbridge::catalogue::EntryOrder>(nodes)),
      permissions(std::make_unique<arcbridge::catalogue::PermissionTable>(*other.permissions)),
      methods(std::make_unique<arcbridge::catalogue::MethodTable>(*other.methods)), comment(other.comment),
      links(other.links), nameEncodingSetting(other.nameEncodingSetting), tarballs(other.tarballs),
      usedNameEncoding(other.usedNameEncoding), openWarning(other.openWarning), openDamaged(other.openDamaged) {
    copyEntriesOf(other);
}

CFileManger& CFileManger::operator=(const CFileManger& other) {
    if (this == &other) {
        return *this;
    }
    // Built aside first, so that a failed copy leaves this catalogue as it was.
    CFileManger copy(other);
    clearAll();
    nodes = std::move(copy.nodes);  // map nodes move with their addresses, so links hold
    ordered->markStale();
    folders = std::move(copy.folders);
    parentEntry = std::move(copy.parentEntry);
    archiveInfo = copy.archiveInfo;
    comment = std::move(copy.comment);
    entryCounter = copy.entryCounter;
    runState.store(copy.runState.load());
    links = std::move(copy.links);
    permissions.swap(copy.permissions);
    methods.swap(copy.methods);
    nameEncodingSetting = std::move(copy.nameEncodingSetting);
    tarballs = copy.tarballs;
    usedNameEncoding = std::move(copy.usedNameEncoding);
    openWarning = std::move(copy.openWarning);
    openDamaged = copy.openDamaged;
    return *this;
}

void CFileManger::copyEntriesOf(const CFileManger& other) {
    nodes = other.nodes;
    Relink relink;
    relink.reserve(nodes.size() + 1);
    auto copied = nodes.begin();
    for (const auto& [index, entry] : other.nodes) {
        relink.emplace(&entry, &copied->second);
        ++copied;
    }
    if (other.parentEntry) {
        parentEntry = std::make_unique<FileInfo>(*other.parentEntry);
        relink.emplace(other.parentEntry.get(), parentEntry.get());
        relinkEntry(relink, *parentEntry);
    }
    for (auto& [index, entry] : nodes) {
        relinkEntry(relink, entry);
    }
    ordered->markStale();  // listed from the copy's own entries when first walked
    for (const auto& [path, folder] : other.folders) {
        folders.emplace_hint(folders.end(), path, relinked(relink, folder));
    }
}
