// The selective extractions: by pattern into a folder or a buffer, and by index.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(ExtractMatchingIntoFolder, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "in=7 empty"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "in=7 none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "in=- none"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "in=1 a.txt=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "in=239 a.txt=alpha"},
            {"bzip2", "exception(-1,\"Cannot extract items\",~/one.bz2)", "in=2 none"},
            {"tar", "total(5) progress* file:a.txt progress*", "in=238 a.txt=alpha"},
            {"tar.gz as one stream", "exception(-1,\"Cannot extract items\",~/plain.tar.gz)", "in=239 none"},
            {"tar.gz as a tarball", "total(173) progress* file:a.txt progress*", "in=239 a.txt=alpha"},
            // changes: read through its staged partition, as Extract reads it (was a data error)
            {"dmg", "total(5) progress* file:a.txt progress*", "in=218 a.txt=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "in=7 empty"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"TotalSize throws", "total(5) exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"Progress throws", "total(5) progress* exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            {"7z, no password callback",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"unknown name encoding", "exception(-1,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "in=1 none"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"Failed to extract the "
             "archive\",~/single.7z)",
             "in=7 a.txt=old"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"overwrite question throws",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"host failure\",~/single.7z)",
             "in=7 a.txt=old"},
        },
        {
            {.name = "nothing matches",
             .archive = "plain.7z",
             .text = L"*.c",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "in=7 none"},
            {.name = "excluded",
             .archive = "plain.7z",
             .policy = bit7z::FilterPolicy::Exclude,
             .trace = "total(10) progress* file:docs progress* file:docs\\b.txt progress*",
             .result = "in=7 docs/ docs/b.txt=bravo"},
            {.name = "brackets are literal",
             .archive = "plain.7z",
             .text = L"[a-z]*",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "in=7 none"},
            {.name = "question mark",
             .archive = "plain.7z",
             .text = L"?.txt",
             .trace = "total(5) progress* file:a.txt progress*",
             .result = "in=7 a.txt=alpha"},
            {.name = "whole path with a slash",
             .archive = "plain.7z",
             .text = L"docs/*",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "in=7 none"},
            {.name = "whole path with a backslash",
             .archive = "plain.7z",
             .text = L"docs\\*",
             .trace = "total(10) progress* file:docs\\b.txt progress*",
             .result = "in=7 docs/ docs/b.txt=bravo"},
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(-1,\"Failed to create the output folder\",~/plain.7z)",
             .result = "in=7 file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.ExtractMatching(host.w(row.archive), row.text.empty() ? L"*a.txt" : row.text, host.w(row.out),
                                        row.policy);
        },
        [](Host& host, const Row& row) { return facade_tests::inFormat(host) + " " + host.tree(row.out); });
}

TEST(ExtractMatchingIntoBuffer, Table) {
    std::vector<unsigned char> bytes;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "in=7 bytes=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "in=7 bytes=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 bytes=old"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 bytes=old"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 bytes=old"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 bytes=old"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "in=7 bytes=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 bytes=old"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 bytes=old"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 bytes=old"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "in=7 bytes=old"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "in=7 bytes=old"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "in=- bytes=old"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "in=7 bytes=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "in=1 bytes=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "in=239 bytes=alpha"},
            {"bzip2", "exception(-1,\"Failed to extract items\",~/one.bz2)", "in=2 bytes=old"},
            {"tar", "total(5) progress* file:a.txt progress*", "in=238 bytes=alpha"},
            {"tar.gz as one stream", "exception(-1,\"Failed to extract items\",~/plain.tar.gz)", "in=239 bytes=old"},
            {"tar.gz as a tarball", "total(173) progress* file:a.txt progress*", "in=239 bytes=alpha"},
            // changes: read through its staged partition, as Extract reads it (was a data error)
            {"dmg", "total(5) progress* file:a.txt progress*", "in=218 bytes=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "in=7 bytes=old"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"TotalSize throws", "total(5) exception(-1,\"host failure\",~/plain.7z)", "in=7 bytes=old"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"Progress throws", "total(5) progress* exception(-1,\"host failure\",~/plain.7z)", "in=7 bytes=old"},
            {"7z, no password callback",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 bytes=old"},
            {"unknown name encoding", "exception(-1,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "in=1 bytes=old"},
        },
        {
            {.name = "nothing matches",
             .archive = "plain.7z",
             .text = L"*.c",
             .trace = "exception(-1,\"Failed to extract items\",~/plain.7z)",
             .result = "in=7 bytes=old"},
            {.name = "excluded",
             .archive = "plain.7z",
             .policy = bit7z::FilterPolicy::Exclude,
             .trace = "exception(-1,\"Cannot extract item at the index 0 to the buffer\",~/plain.7z)",
             .result = "in=7 bytes=old"},
            {.name = "brackets are literal",
             .archive = "plain.7z",
             .text = L"[a-z]*",
             .trace = "exception(-1,\"Failed to extract items\",~/plain.7z)",
             .result = "in=7 bytes=old"},
            {.name = "question mark",
             .archive = "plain.7z",
             .text = L"?.txt",
             .trace = "total(5) progress* file:a.txt progress*",
             .result = "in=7 bytes=alpha"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            bytes = fixtures::toBytes("old");
            host.facade.ExtractMatching(host.w(row.archive), row.text.empty() ? L"*a.txt" : row.text, bytes,
                                        row.policy);
        },
        [&](Host& host, const Row&) {
            return facade_tests::inFormat(host) +
                   " bytes=" + facade_tests::shown(std::string(bytes.begin(), bytes.end()));
        });
}

TEST(ExtractItems, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 none"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "in=7 empty"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "in=7 none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "in=- none"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "in=1 a.txt=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "in=239 a.txt=alpha"},
            {"bzip2", "file: total(42) progress*", "in=2 one=alpha"},
            {"tar", "total(5) progress* file:a.txt progress*", "in=238 a.txt=alpha"},
            {"tar.gz as one stream", "file:plain.tar total(173) progress*", "in=239 plain.tar=10240 bytes"},
            {"tar.gz as a tarball", "total(173) progress* file:a.txt progress*", "in=239 a.txt=alpha"},
            // changes: read through its staged partition, as Extract reads it (was a data error)
            {"dmg", "total(5) progress* file:a.txt progress*", "in=218 a.txt=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "in=7 empty"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"TotalSize throws", "total(5) exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"Progress throws", "total(5) progress* exception(-1,\"host failure\",~/plain.7z)", "in=7 empty"},
            {"7z, no password callback",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "in=7 empty"},
            {"unknown name encoding", "exception(-1,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "in=1 none"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "in=7 a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"Failed to extract the "
             "archive\",~/single.7z)",
             "in=7 a.txt=old"},
            // changes: reported, not thrown: a host callback's exception ends the operation as its failure
            {"overwrite question throws",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"host failure\",~/single.7z)",
             "in=7 a.txt=old"},
        },
        {
            {.name = "two indices",
             .archive = "plain.7z",
             .indices = {0, 2},
             .trace = "total(10) progress* file:docs progress* file:docs\\b.txt progress*",
             .result = "in=7 docs/ docs/b.txt=bravo"},
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(-1,\"Cannot extract item at the index 9\",~/plain.7z)",
             .result = "in=7 none"},
            {.name = "no index",
             .archive = "plain.7z",
             .indices = {},
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "in=7 none"},
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(-1,\"Failed to create the output folder\",~/plain.7z)",
             .result = "in=7 file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.ExtractItems(host.w(row.archive), facade_tests::indicesOf(host, row), host.w(row.out));
        },
        [](Host& host, const Row& row) { return facade_tests::inFormat(host) + " " + host.tree(row.out); });
}

}  // namespace
