// The catalogue's loading: Cread with the format detection the host uses before it.
#include "facade_support.h"

#include "catalogue/CFileManger.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

// The catalogue's cases: an archive, and the password handed to Cread.
const std::vector<Row>& catalogueCases() {
    static const std::vector<Row> all = {
        {.name = "7z", .archive = "plain.7z"},
        {.name = "7z, encrypted data", .archive = "locked.7z"},
        {.name = "encrypted listing, password given", .archive = "hidden.7z", .stored = L"secret"},
        {.name = "encrypted listing, wrong password", .archive = "hidden.7z", .stored = L"wrong"},
        {.name = "encrypted listing, no password", .archive = "hidden.7z"},
        {.name = "damaged", .archive = "damaged.7z"},
        {.name = "missing", .archive = "missing.7z"},
        {.name = "not an archive", .archive = "notes.txt"},
        {.name = "split set from its first volume", .archive = "set.7z.001"},
        {.name = "split set from its first volume, signature preferred",
         .archive = "set.7z.001",
         .preferSignature = true},
        {.name = "zip", .archive = "plain.zip"},
        {.name = "zip named as a first volume", .archive = "zipped.001"},
        {.name = "gzip", .archive = "one.gz"},
    };
    return all;
}

TEST(CatalogueRead, Table) {
    CFileManger catalogue(L"ArcBridgeCharacterisation");
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
            {"7z, encrypted data", "none", "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
            {"encrypted listing, password given", "none",
             "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes, password"},
            {"encrypted listing, wrong password", "none",
             "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
            {"encrypted listing, no password", "none",
             "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
            {"damaged", "none", "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
            {"missing", "none", "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
            {"not an archive", "none", "throws(No archive format given) 0 items, 0 folders, 0 files, 0 bytes"},
            // changes: lists the set's entries, as extraction writes them (it listed one item "set.7z")
            {"split set from its first volume", "none",
             "docs\\(5) a.txt(5) docs\\b.txt(5) noise.bin(3000) 4 items, 1 folders, 3 files, 3010 bytes"},
            {"split set from its first volume, signature preferred", "none",
             "docs\\(5) a.txt(5) docs\\b.txt(5) noise.bin(3000) 4 items, 1 folders, 3 files, 3010 bytes"},
            {"zip", "none", "a.txt(5) docs\\(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
            // changes: lists the zip's entries, as extraction writes them (it listed one item "zipped")
            {"zip named as a first volume", "none",
             "a.txt(5) docs\\(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
            {"gzip", "none", "a.txt(5) 1 items, 0 folders, 1 files, 5 bytes"},
        },
        {}, catalogueCases());
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            catalogue = CFileManger(L"ArcBridgeCharacterisation");
            catalogue.setRunState(true);
            catalogue.Cread(host.w(row.archive),
                            CFileManger::getFileType_s(host.w(row.archive), SignatureFirst, row.preferSignature),
                            host.facade.get7zLib(), 1, row.stored);
        },
        [&](Host&, const Row&) { return facade_tests::listed(catalogue); });
}

TEST(FileType, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "first=7 only=7 extension=7 preferred=7"},
            {"damaged", "none", "first=7 only=7 extension=7 preferred=7"},
            {"missing", "none", "first=7 only=- extension=7 preferred=7"},
            {"not an archive", "none", "first=- only=- extension=- preferred=-"},
            {"split set from its first volume", "none", "first=234 only=7 extension=234 preferred=7"},
            {"zip", "none", "first=1 only=1 extension=1 preferred=1"},
            {"zip named as a first volume", "none", "first=234 only=1 extension=234 preferred=1"},
            {"gzip", "none", "first=239 only=239 extension=239 preferred=239"},
        },
        {}, catalogueCases());
    facade_tests::runTable(
        rows, [](Host&, const Row&) {}, [](Host& host, const Row& row) { return facade_tests::formats(host, row); });
}

}  // namespace
