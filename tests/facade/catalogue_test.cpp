// The catalogue's loading: Cread with the format detection the host uses before it.
#include "facade_support.h"

#include "catalogue/CFileManger.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(CatalogueRead, Table) {
    CFileManger catalogue(L"ArcBridgeCharacterisation");
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "plain.7z",
                 .trace = "none",
                 .result = "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
                {.name = "7z, encrypted data",
                 .archive = "locked.7z",
                 .trace = "none",
                 .result = "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
                {.name = "encrypted listing, password given",
                 .archive = "hidden.7z",
                 .stored = L"secret",
                 .trace = "none",
                 .result = "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes, password"},
                {.name = "encrypted listing, wrong password",
                 .archive = "hidden.7z",
                 .stored = L"wrong",
                 .trace = "none",
                 .result = "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
                {.name = "encrypted listing, no password",
                 .archive = "hidden.7z",
                 .trace = "none",
                 .result = "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
                {.name = "damaged",
                 .archive = "damaged.7z",
                 .trace = "none",
                 .result = "docs\\(5) a.txt(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
                {.name = "missing",
                 .archive = "missing.7z",
                 .trace = "none",
                 .result = "throws(Failed to open the archive) 0 items, 0 folders, 0 files, 0 bytes"},
                {.name = "not an archive",
                 .archive = "notes.txt",
                 .trace = "none",
                 .result = "throws(No archive format given) 0 items, 0 folders, 0 files, 0 bytes"},
                // changes: lists the set's entries, as extraction writes them
                {.name = "split set from its first volume",
                 .archive = "set.7z.001",
                 .trace = "none",
                 .result = "set.7z(3201) 1 items, 0 folders, 1 files, 3201 bytes"},
                {.name = "split set from its first volume, signature preferred",
                 .archive = "set.7z.001",
                 .preferSignature = true,
                 .trace = "none",
                 .result = "docs\\(5) a.txt(5) docs\\b.txt(5) noise.bin(3000) 4 items, 1 folders, 3 files, 3010 bytes"},
                {.name = "zip",
                 .archive = "plain.zip",
                 .trace = "none",
                 .result = "a.txt(5) docs\\(5) docs\\b.txt(5) 3 items, 1 folders, 2 files, 10 bytes"},
                // changes: lists the zip's entries, as extraction writes them
                {.name = "zip named as a first volume",
                 .archive = "zipped.001",
                 .trace = "none",
                 .result = "zipped(408) 1 items, 0 folders, 1 files, 408 bytes"},
                {.name = "gzip",
                 .archive = "one.gz",
                 .trace = "none",
                 .result = "a.txt(5) 1 items, 0 folders, 1 files, 5 bytes"},
            });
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
        {},
        {
            {.name = "7z", .archive = "plain.7z", .trace = "none", .result = "first=7 only=7 extension=7 preferred=7"},
            {.name = "damaged",
             .archive = "damaged.7z",
             .trace = "none",
             .result = "first=7 only=7 extension=7 preferred=7"},
            {.name = "missing",
             .archive = "missing.7z",
             .trace = "none",
             .result = "first=7 only=- extension=7 preferred=7"},
            {.name = "not an archive",
             .archive = "notes.txt",
             .trace = "none",
             .result = "first=- only=- extension=- preferred=-"},
            {.name = "split set from its first volume",
             .archive = "set.7z.001",
             .trace = "none",
             .result = "first=234 only=7 extension=234 preferred=7"},
            {.name = "zip",
             .archive = "plain.zip",
             .trace = "none",
             .result = "first=1 only=1 extension=1 preferred=1"},
            {.name = "zip named as a first volume",
             .archive = "zipped.001",
             .trace = "none",
             .result = "first=234 only=1 extension=234 preferred=1"},
            {.name = "gzip",
             .archive = "one.gz",
             .trace = "none",
             .result = "first=239 only=239 extension=239 preferred=239"},
        });
    facade_tests::runTable(
        rows, [](Host&, const Row&) {}, [](Host& host, const Row& row) { return facade_tests::formats(host, row); });
}

}  // namespace
