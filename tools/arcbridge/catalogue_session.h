// Opens an archive's catalogue as a host does: format by signature and extension, the header
// password asked when the listing is encrypted, then Cread with folder sizes.
#pragma once

#include "host_session.h"
#include <arcbridge/catalogue/CFileManger.h>

#include <memory>
#include <string>
#include <vector>

namespace cli {

class CatalogueSession {
public:
    CatalogueSession(HostSession& host, std::wstring archive);
    ~CatalogueSession();
    CatalogueSession(const CatalogueSession&) = delete;
    CatalogueSession& operator=(const CatalogueSession&) = delete;

    // 0 when the catalogue is loaded; otherwise the exit status, the failure printed.
    int open();

    CFileManger& catalogue() { return *catalogue_; }
    const bit7z::BitInFormat* format() const { return format_; }
    const std::wstring& archive() const { return archive_; }
    // The password that opened the listing; empty when none was needed.
    const SecretText& password() const { return host_.lastPassword(); }
    // The second, since 1970 UTC, in which the catalogue was read: the library gives an
    // entry that time when the archive stores none.
    std::int64_t listedAt() const { return listedAt_; }
    // Top-level entries, folders first, then by name; the same order for a folder's children.
    std::vector<FileInfo*> topLevel();
    static std::vector<FileInfo*> sortedChildren(const FileInfo& folder);
    // Every entry, in index order (archive items first, then the folders the catalogue added).
    std::vector<FileInfo*> allEntries();

private:
    // Cread with sizes. On failure: false, and when failureStatus is given the failure is
    // printed and *failureStatus set to the exit status.
    bool read(std::wstring password, int* failureStatus);
    std::vector<FileInfo*> entriesOfTheTree(std::uint32_t items);

    HostSession& host_;
    std::wstring archive_;
    std::unique_ptr<CFileManger> catalogue_;
    const bit7z::BitInFormat* format_ = nullptr;
    std::int64_t listedAt_ = 0;
};

}  // namespace cli
