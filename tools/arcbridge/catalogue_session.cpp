#include "catalogue_session.h"

#include "file_kind.h"
#include "hostkit/catalogue_opening.h"
#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace cli {

CatalogueSession::CatalogueSession(HostSession& host, std::wstring archive)
    : host_(host), archive_(hostkit::firstVolume(archive)), catalogue_(std::make_unique<CFileManger>(L"arcbridge")) {
    catalogue_->setTarballs(host.tarballs());
}

// A session is the last thing a command does before the tool exits, and freeing a large
// catalogue entry by entry takes longer than the system takes to drop the whole process.
// So the catalogue of the last session is kept, still reachable, until the exit; that of an
// earlier one is freed when the next session ends. It holds no file or engine object: Cread
// released its reader.
CatalogueSession::~CatalogueSession() {
    InterruptWatch::watchCatalogue(nullptr);
    static CFileManger* keptUntilExit = nullptr;
    delete keptUntilExit;
    keptUntilExit = catalogue_.release();
}

int CatalogueSession::open() {
    if (!checkArchiveToRead(archive_)) {
        return 1;
    }
    format_ = hostkit::catalogueFormat(archive_, host_.delegate().get7zLib());
    if (format_ == nullptr) {
        // A file that none of the engine's handlers opens is an unsupported format, reported once.
        printReport(hostkit::notAnArchive(archive_));
        return 1;
    }
    host_.startAttempt();
    // Most listings need no password: then one Cread opens the archive once. Only when that
    // fails is the header password checked, the host asked for it (again after a wrong one)
    // and the catalogue read again; a failure is then reported as that check reports it.
    if (read(std::wstring(), nullptr)) {
        return InterruptWatch::requested() ? host_.finish() : 0;
    }
    if (!host_.delegate().loopCheckHeadPassword(archive_, format_, std::wstring())) {
        const int status = host_.finish();
        return status == 0 ? 1 : status;
    }
    int status = 0;
    if (!read(host_.lastPassword().copy(), &status)) {
        return status;
    }
    if (InterruptWatch::requested()) {
        return host_.finish();
    }
    return 0;
}

bool CatalogueSession::read(std::wstring password, int* failureStatus) {
    const bool withPassword = !password.empty();
    try {
        catalogue_->setRunState(true);
        InterruptWatch::watchCatalogue(catalogue_.get());
        listedAt_ =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        catalogue_->Cread(archive_, format_, host_.delegate().get7zLib(), 1, std::move(password));
        InterruptWatch::watchCatalogue(nullptr);
        return true;
    } catch (const std::system_error& failure) {
        InterruptWatch::watchCatalogue(nullptr);
        if (failureStatus == nullptr) {
            return false;
        }
        printReport(hostkit::thrownFailure(failure, archive_), withPassword);
        *failureStatus = 1;
        return false;
    }
}

std::vector<FileInfo*> CatalogueSession::sortedChildren(const FileInfo& folder) {
    std::vector<FileInfo*> children = folder.children;
    std::stable_sort(children.begin(), children.end(), [](const FileInfo* a, const FileInfo* b) {
        if (a->isDir != b->isDir) {
            return a->isDir;
        }
        return a->name < b->name;
    });
    return children;
}

std::vector<FileInfo*> CatalogueSession::topLevel() {
    FileInfo root;
    catalogue_->find(L"\\", CFileManger::FindByFolder, false, &root.children);
    return sortedChildren(root);
}

std::vector<FileInfo*> CatalogueSession::allEntries() {
    // Items hold the indices 0 to n-1; the folders the catalogue adds follow without a gap.
    const std::uint32_t items = catalogue_->getArchiveInfo().itemCount;
    if (std::vector<FileInfo*> entries = entriesOfTheTree(items); !entries.empty()) {
        return entries;
    }
    std::vector<FileInfo*> entries;
    for (std::uint32_t index = 0;; ++index) {
        FileInfo* entry = catalogue_->getFileInfoForIndex(index);
        if (entry == nullptr && index >= items) {
            break;
        }
        if (entry != nullptr) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Looking every index up waits on the table's links again and again; gathering the entries
// from the tree and placing them by index does not. Empty unless that gives just what the
// lookups give: the indices from 0 without a gap, at least the items', and no entry after.
std::vector<FileInfo*> CatalogueSession::entriesOfTheTree(std::uint32_t items) {
    // Far more folders than any archive gives its items: the tree is not one Cread made.
    const std::size_t limit = std::size_t{items} * 2 + 65536;
    std::vector<FileInfo*> entries(items, nullptr);
    std::vector<FileInfo*> reached;
    catalogue_->find(L"\\", CFileManger::FindByFolder, false, &reached);
    while (!reached.empty()) {
        FileInfo* entry = reached.back();
        reached.pop_back();
        if (entry->index >= limit) {
            return {};
        }
        if (entry->index >= entries.size()) {
            entries.resize(std::max<std::size_t>(entry->index + 1, entries.size() + entries.size() / 8));
        }
        if (entries[entry->index] != nullptr) {
            return {};  // reached twice
        }
        entries[entry->index] = entry;
        reached.insert(reached.end(), entry->children.begin(), entry->children.end());
    }
    const auto gap = std::find(entries.begin(), entries.end(), nullptr);
    const auto count = static_cast<std::size_t>(gap - entries.begin());
    if (count < items || std::any_of(gap, entries.end(), [](const FileInfo* entry) { return entry != nullptr; }) ||
        catalogue_->getFileInfoForIndex(static_cast<std::uint32_t>(count)) != nullptr) {
        return {};
    }
    entries.resize(count);
    return entries;
}

}  // namespace cli
