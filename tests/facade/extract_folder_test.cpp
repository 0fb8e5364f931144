// Extract into a folder, as the host sees it.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(ExtractIntoFolder, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, password asked",
             "password(false,) total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            // A stored password skips the check before the folder sees anything, so what was written before the failure stays.
            {"7z, wrong stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to extract the archive\",~/locked.7z)",
             "docs/"},
            {"7z, wrong password asked", "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
             "none"},
            {"7z, no password given", "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
             "none"},
            {"encrypted listing, stored password",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            {"encrypted listing, password asked",
             "password(false,) total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"encrypted listing, no password given",
             "password(false,) exception(1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"damaged",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* exception(5,\"Failed to "
             "extract the archive: data error in a.txt\",~/damaged.7z)",
             "empty"},
            {"missing", "exception(2,\"Failed to open the archive\",~/missing.7z)", "none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "none"},
            {"split set from its first volume",
             "total(3010) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* file:noise.bin "
             "progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo noise.bin=3000 bytes"},
            {"zip", "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*",
             "a.txt=alpha docs/ docs/b.txt=bravo"},
            {"gzip", "file:a.txt total(34) progress*", "a.txt=alpha"},
            {"stopped by Progress", "total(10) progress* exception(125,\"Failed to extract the archive\",~/plain.7z)",
             "empty"},
            // changes: the path, empty for a std::exception until failures carried the archive's path
            {"TotalSize throws", "total(10) exception(-1,\"host failure\",~/plain.7z)", "empty"},
            // changes: the path, empty for a std::exception until failures carried the archive's path
            {"Progress throws", "total(10) progress* exception(-1,\"host failure\",~/plain.7z)", "empty"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt)",
             "a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt)",
             "a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(125,\"Failed to extract "
             "the archive\",~/single.7z)",
             "a.txt=old"},
            // changes: the path, empty for a throwing overwrite question until failures carried the archive's path
            {"overwrite question throws",
             "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(-1,\"host "
             "failure\",~/single.7z)",
             "a.txt=old"},
        },
        {
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(20,\"Failed to create the output folder\",~/plain.7z)",
             .result = "file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows, [](Host& host, const Row& row) { host.facade.Extract(host.w(row.archive), host.w(row.out)); },
        [](Host& host, const Row& row) { return host.tree(row.out); });
}

}  // namespace
