// Extract into a folder, as the host sees it.
#include "facade_support.h"

namespace {

using facade_tests::Host;
using facade_tests::Row;

TEST(ExtractIntoFolder, Table) {
    const std::vector<Row> rows = {
        {"7z",
         "plain.7z",
         L"",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo"},
        {"7z, stored password",
         "locked.7z",
         L"secret",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo"},
        {"7z, password asked",
         "locked.7z",
         L"",
         {L"secret"},
         "password(false,) total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo"},
        // An archive with a stored password is extracted without the check first, so the
        // folder entry written before the failure stays.
        {"7z, wrong stored password",
         "locked.7z",
         L"wrong",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* exception(1,\"Failed to "
         "extract the archive\",~/locked.7z)",
         "docs/"},
        {"7z, wrong password asked",
         "locked.7z",
         L"",
         {L"wrong"},
         "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
         "none"},
        {"7z, no password given",
         "locked.7z",
         L"",
         {},
         "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
         "none"},
        {"encrypted listing, stored password",
         "hidden.7z",
         L"secret",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo"},
        {"encrypted listing, wrong password",
         "hidden.7z",
         L"wrong",
         {},
         "exception(1,\"Failed to open the archive\",~/hidden.7z)",
         "none"},
        {"encrypted listing, no password given",
         "hidden.7z",
         L"",
         {},
         "password(false,) exception(1,\"Failed to open the archive\",~/hidden.7z)",
         "none"},
        {"damaged",
         "damaged.7z",
         L"",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* exception(5,\"Failed to "
         "extract the archive: data error in a.txt\",~/damaged.7z)",
         "empty"},
        {"missing", "missing.7z", L"", {}, "exception(2,\"Failed to open the archive\",~/missing.7z)", "none"},
        {"not an archive", "notes.txt", L"", {}, "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "none"},
        {"split set from its first volume",
         "set.7z.001",
         L"",
         {},
         "total(3010) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* file:noise.bin "
         "progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo noise.bin=3000 bytes"},
        {"zip",
         "plain.zip",
         L"",
         {},
         "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*",
         "a.txt=alpha docs/ docs/b.txt=bravo"},
        {"gzip", "one.gz", L"", {}, "file:a.txt total(34) progress*", "a.txt=alpha"},
        {"stopped by Progress",
         "plain.7z",
         L"",
         {},
         "total(10) progress* exception(125,\"Failed to extract the archive\",~/plain.7z)",
         "empty",
         true},
        {"output folder is a file",
         "plain.7z",
         L"",
         {},
         "exception(20,\"Failed to create the output folder\",~/plain.7z)",
         "file=a file, not a folder",
         false,
         "outfile"},
        // changes: the path, empty for a std::exception until failures carried the archive's path
        {"TotalSize throws",
         "plain.7z",
         L"",
         {},
         "total(10) exception(-1,\"host failure\",~/plain.7z)",
         "empty",
         false,
         "out",
         facade_tests::throwFromTotal},
    };
    facade_tests::runTable(rows, [](Host& host, const Row& row) {
        host.facade.Extract(host.w(row.archive), host.w(row.out));
        return host.tree(row.out);
    });
}

}  // namespace
