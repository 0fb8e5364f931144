#include "listing_counts.h"

namespace cli {

ListingCounts countEntries(CatalogueSession& session) {
    CFileManger& catalogue = session.catalogue();
    const std::uint32_t items = catalogue.getArchiveInfo().itemCount;
    ListingCounts counts;
    for (const FileInfo* entry : session.allEntries()) {
        if (entry->index >= items) {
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
        const int link = catalogue.getLinkKind(entry->index, nullptr);
        counts.symbolicLinks += link == 1 ? 1 : 0;
        counts.hardLinks += link == 2 ? 1 : 0;
    }
    return counts;
}

std::string counted(std::uint64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace cli
