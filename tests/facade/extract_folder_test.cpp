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
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress*",
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, password asked",
             "password(false,) total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress*",
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
            // changes: a wrong stored password leaves the folder as it was, as damaged data does
            {"7z, wrong stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, wrong password asked", "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
             "in=7 none"},
            {"7z, no password given", "password(false,) exception(1,\"Failed to test the archive\",~/locked.7z)",
             "in=7 none"},
            {"encrypted listing, stored password",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"encrypted listing, password asked",
             "password(false,) total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"encrypted listing, no password given",
             "password(false,) exception(1,\"Failed to open the archive\",~/hidden.7z)", "in=7 none"},
            {"damaged",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* exception(5,\"Failed to "
             "extract the archive: data error in a.txt\",~/damaged.7z)",
             "in=7 empty"},
            {"missing", "exception(2,\"Failed to open the archive\",~/missing.7z)", "in=7 none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "in=- none"},
            {"split set from its first volume",
             "total(3010) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* file:noise.bin "
             "progress*",
             "in=7 a.txt=alpha docs/ docs/b.txt=bravo noise.bin=3000 bytes"},
            {"zip", "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*",
             "in=1 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"gzip", "file:a.txt total(34) progress*", "in=239 a.txt=alpha"},
            {"bzip2", "total(42) progress* file:one", "in=- one=alpha"},
            {"tar", "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*",
             "in=238 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"tar.gz as one stream", "file:plain.tar total(173) progress*", "in=239 plain.tar=10240 bytes"},
            {"tar.gz as a tarball",
             "total(173) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*",
             "in=239 a.txt=alpha docs/ docs/b.txt=bravo"},
            {"dmg", "total(5) progress* file:a.txt progress*", "in=218 a.txt=alpha"},
            {"stopped by Progress", "total(10) progress* exception(125,\"Failed to extract the archive\",~/plain.7z)",
             "in=7 empty"},
            // changes: the path, empty for a std::exception until failures carried the archive's path
            {"TotalSize throws", "total(10) exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            // changes: the path, empty for a std::exception until failures carried the archive's path
            {"Progress throws", "total(10) progress* exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            {"7z, no password callback", "exception(1,\"Failed to test the archive\",~/locked.7z)", "in=7 none"},
            // changes: the name encoding is set before the archive opens, so the refusal comes before
            // the output folder is made (it was made, empty), as in the other extractions
            {"unknown name encoding", "exception(22,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "in=1 none"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt)",
             "in=7 a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt)",
             "in=7 a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(125,\"Failed to extract "
             "the archive\",~/single.7z)",
             "in=7 a.txt=old"},
            // changes: the path, empty for a throwing overwrite question until failures carried the archive's path
            {"overwrite question throws",
             "total(5) progress* file:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(-1,\"host "
             "failure\",~/single.7z)",
             "in=7 a.txt=old"},
        },
        {
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(20,\"Failed to create the output folder\",~/plain.7z)",
             .result = "in=7 file=a file, not a folder"},
            {.name = "no output folder: the desktop",
             .archive = "plain.7z",
             .out = "",
             .trace = "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*",
             .result = "in=7 a.txt=alpha docs/ docs/b.txt=bravo"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.Extract(host.w(row.archive), *row.out != 0 ? host.w(row.out) : std::wstring());
        },
        [](Host& host, const Row& row) {
            return facade_tests::inFormat(host) + " " + host.tree(*row.out != 0 ? row.out : "desktop");
        });
}

}  // namespace
