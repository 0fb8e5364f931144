#include "listing.h"

#include "listing_counts.h"
#include "listing_rows.h"
#include "text.h"

#include <cinttypes>
#include <cstdio>

namespace cli {

namespace {

// "*" in the column before the name marks an encrypted entry.
void printHeader() { std::printf("%12s %12s  %-19s  %-8s %1s %s\n", "Size", "Packed", "Modified", "CRC", "", "Name"); }

void printSummary(CatalogueSession& session) {
    const ListingCounts counts = countEntries(session);
    std::printf("%s, %s, %s, %" PRIu64 " packed\n", counted(counts.files, "file", "files").c_str(),
                counted(counts.folders, "folder", "folders").c_str(), counted(counts.size, "byte", "bytes").c_str(),
                counts.packedSize);
    printComment(session.catalogue().archiveComment());
}

// The tree's rows, written whenever a good deal has gathered.
class TreeRows {
public:
    explicit TreeRows(CFileManger& catalogue) : catalogue_(catalogue) {}
    // Writes the rows still below the flush threshold, so whatever must follow them may be printed
    // only after this object is gone.
    ~TreeRows() { flush(); }
    TreeRows(const TreeRows&) = delete;
    TreeRows& operator=(const TreeRows&) = delete;

    void add(const FileInfo& entry, const std::string& name) {
        appendRow(rows_, entry, catalogue_.getLastWriteTimeToTM(entry.lastWriteTime), name);
        if (rows_.size() >= kFlushAt) {
            flush();
        }
    }

    CFileManger& catalogue() { return catalogue_; }

    void flush() {
        std::fwrite(rows_.data(), 1, rows_.size(), stdout);
        rows_.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    CFileManger& catalogue_;
    std::string rows_;
};

void printBranch(TreeRows& rows, const std::vector<FileInfo*>& entries, const std::string& indent) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool last = i + 1 == entries.size();
        const FileInfo& entry = *entries[i];
        const std::string name = indent + (last ? "└── " : "├── ") + printable(entry.name);
        rows.add(entry, withLink(rows.catalogue(), entry, name));
        if (entry.isDir) {
            printBranch(rows, CatalogueSession::sortedChildren(entry), indent + (last ? "    " : "│   "));
        }
    }
}

}  // namespace

void printComment(const std::wstring& comment) {
    if (comment.empty()) {
        return;
    }
    const char* label = "Comment:      ";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = comment.find(L'\n', start);
        std::wstring_view line(comment.data() + start, (end == std::wstring::npos ? comment.size() : end) - start);
        if (!line.empty() && line.back() == L'\r') {
            line.remove_suffix(1);
        }
        std::printf("%s%s\n", label, printable(line).c_str());
        if (end == std::wstring::npos) {
            break;
        }
        label = "              ";
        start = end + 1;
    }
}

void printTree(CatalogueSession& session) {
    printHeader();
    {
        TreeRows rows(session.catalogue());
        for (const FileInfo* entry : session.topLevel()) {
            rows.add(*entry, withLink(session.catalogue(), *entry, printable(entry->name)));
            if (entry->isDir) {
                printBranch(rows, CatalogueSession::sortedChildren(*entry), "");
            }
        }
    }
    printSummary(session);
}

void printFlat(CatalogueSession& session) {
    std::printf("%6s ", "Index");
    printHeader();
    CFileManger& catalogue = session.catalogue();
    const MakeRow row = [&catalogue](std::string& out, const FileInfo& entry, const std::tm& modified) {
        std::wstring_view path = entry.fullPath;
        if (entry.isDir && !path.empty()) {
            path.remove_suffix(1);  // the row marks folders itself
        }
        appendIndex(out, entry.index);
        appendRow(out, entry, modified, withLink(catalogue, entry, printablePath(path)));
    };
    writeRows(catalogue, session.allEntries(), row);
    printSummary(session);
}

}  // namespace cli
