#include "listing.h"

#include "text.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace cli {

namespace {

std::string localTime(CFileManger& catalogue, std::int64_t seconds) {
    const std::tm time = catalogue.getLastWriteTimeToTM(seconds);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &time) == 0) return "-";
    return text;
}

std::string crcText(const FileInfo& entry) {
    if (entry.isDir || entry.crc == 0) return "";
    char text[12];
    std::snprintf(text, sizeof text, "%08" PRIX32, entry.crc);
    return text;
}

// "*" in the column before the name marks an encrypted entry.
void printHeader() { std::printf("%12s %12s  %-19s  %-8s %1s %s\n", "Size", "Packed", "Modified", "CRC", "", "Name"); }

void printRow(CFileManger& catalogue, const FileInfo& entry, const std::string& name) {
    std::printf("%12" PRIu64 " %12" PRIu64 "  %-19s  %-8s %1s %s%s\n", entry.size, entry.packedSize,
                localTime(catalogue, entry.lastWriteTime).c_str(), crcText(entry).c_str(),
                entry.isEncrypted ? "*" : " ", name.c_str(), entry.isDir ? "/" : "");
}

void printSummary(CatalogueSession& session) {
    const ArchiveInfo info = session.catalogue().getArchiveInfo();
    std::printf("%" PRIu32 " files, %" PRIu32 " folders, %" PRIu64 " bytes, %" PRIu64 " packed\n", info.fileCount,
                info.folderCount, info.totalSize, info.totalPackedSize);
}

void printBranch(CFileManger& catalogue, const std::vector<FileInfo*>& entries, const std::string& indent) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool last = i + 1 == entries.size();
        const FileInfo& entry = *entries[i];
        printRow(catalogue, entry, indent + (last ? "└── " : "├── ") + printable(entry.name));
        if (entry.isDir)
            printBranch(catalogue, CatalogueSession::sortedChildren(entry), indent + (last ? "    " : "│   "));
    }
}

} // namespace

void printTree(CatalogueSession& session) {
    printHeader();
    for (const FileInfo* entry : session.topLevel()) {
        printRow(session.catalogue(), *entry, printable(entry->name));
        if (entry->isDir) printBranch(session.catalogue(), CatalogueSession::sortedChildren(*entry), "");
    }
    printSummary(session);
}

void printFlat(CatalogueSession& session) {
    std::printf("%6s ", "Index");
    printHeader();
    for (const FileInfo* entry : session.allEntries()) {
        std::wstring path = entry->fullPath;
        if (entry->isDir && !path.empty()) path.pop_back(); // printRow marks folders itself
        std::printf("%6" PRIu32 " ", entry->index);
        printRow(session.catalogue(), *entry, printablePath(path));
    }
    printSummary(session);
}

} // namespace cli
