// The selective extractions: by pattern into a folder or a buffer, and by index.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(ExtractMatchingIntoFolder, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "none"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "empty"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "none"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "a.txt=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "empty"},
            {"TotalSize throws", "total(5)", "throws std::exception(host failure) empty"},
            {"Progress throws", "total(5) progress*", "throws std::exception(host failure) empty"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"Failed to extract the "
             "archive\",~/single.7z)",
             "a.txt=old"},
            {"overwrite question throws", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt)",
             "throws std::exception(host failure) a.txt=old"},
        },
        {
            {.name = "nothing matches",
             .archive = "plain.7z",
             .text = L"*.c",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "none"},
            {.name = "excluded",
             .archive = "plain.7z",
             .policy = bit7z::FilterPolicy::Exclude,
             .trace = "total(10) progress* file:docs progress* file:docs\\b.txt progress*",
             .result = "docs/ docs/b.txt=bravo"},
            {.name = "brackets are literal",
             .archive = "plain.7z",
             .text = L"[a-z]*",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "none"},
            {.name = "question mark",
             .archive = "plain.7z",
             .text = L"?.txt",
             .trace = "total(5) progress* file:a.txt progress*",
             .result = "a.txt=alpha"},
            {.name = "whole path with a slash",
             .archive = "plain.7z",
             .text = L"docs/*",
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "none"},
            {.name = "whole path with a backslash",
             .archive = "plain.7z",
             .text = L"docs\\*",
             .trace = "total(10) progress* file:docs\\b.txt progress*",
             .result = "docs/ docs/b.txt=bravo"},
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(-1,\"Failed to create the output folder\",~/plain.7z)",
             .result = "file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.ExtractMatching(host.w(row.archive), row.text.empty() ? L"*a.txt" : row.text, host.w(row.out),
                                        row.policy);
        },
        [](Host& host, const Row& row) { return host.tree(row.out); });
}

TEST(ExtractMatchingIntoBuffer, Table) {
    std::vector<unsigned char> bytes;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "bytes=old"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "bytes=old"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "bytes=old"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "bytes=old"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "bytes=old"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "bytes=old"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "bytes=old"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "bytes=old"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "bytes=old"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "bytes=old"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "bytes=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "bytes=old"},
            {"TotalSize throws", "total(5)", "throws std::exception(host failure) bytes=old"},
            {"Progress throws", "total(5) progress*", "throws std::exception(host failure) bytes=old"},
        },
        {
            {.name = "nothing matches",
             .archive = "plain.7z",
             .text = L"*.c",
             .trace = "exception(-1,\"Failed to extract items\",~/plain.7z)",
             .result = "bytes=old"},
            {.name = "excluded",
             .archive = "plain.7z",
             .policy = bit7z::FilterPolicy::Exclude,
             .trace = "exception(-1,\"Cannot extract item at the index 0 to the buffer\",~/plain.7z)",
             .result = "bytes=old"},
            {.name = "brackets are literal",
             .archive = "plain.7z",
             .text = L"[a-z]*",
             .trace = "exception(-1,\"Failed to extract items\",~/plain.7z)",
             .result = "bytes=old"},
            {.name = "question mark",
             .archive = "plain.7z",
             .text = L"?.txt",
             .trace = "total(5) progress* file:a.txt progress*",
             .result = "bytes=alpha"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            bytes = fixtures::toBytes("old");
            host.facade.ExtractMatching(host.w(row.archive), row.text.empty() ? L"*a.txt" : row.text, bytes,
                                        row.policy);
        },
        [&](Host&, const Row&) { return "bytes=" + facade_tests::shown(std::string(bytes.begin(), bytes.end())); });
}

TEST(ExtractItems, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "empty"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)", "none"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "none"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "empty"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "none"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"gzip", "file:a.txt total(34) progress*", "a.txt=alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "empty"},
            {"TotalSize throws", "total(5)", "throws std::exception(host failure) empty"},
            {"Progress throws", "total(5) progress*", "throws std::exception(host failure) empty"},
            {"existing file, no question", "total(5) progress* file:a.txt progress*", "a.txt=alpha"},
            {"existing file, Skip", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "a.txt=old"},
            {"existing file, Rename", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) progress*",
             "a (1).txt=alpha a.txt=old"},
            {"existing file, Cancel",
             "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt) exception(-1,\"Failed to extract the "
             "archive\",~/single.7z)",
             "a.txt=old"},
            {"overwrite question throws", "total(5) progress* file:a.txt overwrite(a.txt,~/out/a.txt)",
             "throws std::exception(host failure) a.txt=old"},
        },
        {
            {.name = "two indices",
             .archive = "plain.7z",
             .indices = {0, 2},
             .trace = "total(10) progress* file:docs progress* file:docs\\b.txt progress*",
             .result = "docs/ docs/b.txt=bravo"},
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(-1,\"Cannot extract item at the index 9\",~/plain.7z)",
             .result = "none"},
            {.name = "no index",
             .archive = "plain.7z",
             .indices = {},
             .trace = "exception(-1,\"Cannot extract items\",~/plain.7z)",
             .result = "none"},
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "exception(-1,\"Failed to create the output folder\",~/plain.7z)",
             .result = "file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.ExtractItems(host.w(row.archive), facade_tests::indicesOf(host, row), host.w(row.out));
        },
        [](Host& host, const Row& row) { return host.tree(row.out); });
}

}  // namespace
