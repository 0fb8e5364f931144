#include "listing_counts.h"

#include "hostkit/callback_values.h"

namespace cli {

ListingCounts countEntries(CatalogueSession& session) {
    CFileManger& catalogue = session.catalogue();
    const ArchiveInfo info = catalogue.getArchiveInfo();
    ListingCounts counts;
    for (const FileInfo* entry : session.allEntries()) {
        if (!hostkit::isArchiveItem(*entry, info)) {
            ++counts.implicitFolders;
        } else {
            ++counts.items;
        }
        if (entry->isDir) {
            ++counts.folders;
            continue;
        }
        ++counts.files;
        counts.size += entry->size;
        counts.packedSize += entry->packedSize;
        const hostkit::LinkKind link = hostkit::linkKindOf(catalogue, entry->index);
        counts.symbolicLinks += link == hostkit::LinkKind::Symbolic ? 1 : 0;
        counts.hardLinks += link == hostkit::LinkKind::Hard ? 1 : 0;
    }
    return counts;
}

std::string counted(std::uint64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace cli
