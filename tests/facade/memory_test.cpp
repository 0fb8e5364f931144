// The extractions into memory: a buffer, a stream and a map of entries.
#include "facade_support.h"

#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(ExtractIntoBuffer, Table) {
    std::vector<unsigned char> bytes;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"7z, password asked", "password(false,) total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"7z, wrong stored password", "exception(-1,\"Failed to test the archive\",~/locked.7z)", "bytes=old"},
            {"7z, wrong password asked", "password(false,) exception(-1,\"Failed to test the archive\",~/locked.7z)",
             "bytes=old"},
            {"7z, no password given", "password(false,) exception(-1,\"Failed to test the archive\",~/locked.7z)",
             "bytes=old"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "bytes=alpha"},
            {"encrypted listing, password asked", "password(false,) total(5) progress* file:a.txt progress*",
             "bytes=alpha"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "bytes=old"},
            {"encrypted listing, no password given",
             "password(false,) exception(-1,\"Failed to open the archive\",~/hidden.7z)", "bytes=old"},
            {"damaged", "exception(-1,\"Failed to test the archive: data error in a.txt\",~/damaged.7z)", "bytes=old"},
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
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(-1,\"Cannot extract item at the index 9\",~/plain.7z)",
             .result = "bytes=old"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            bytes = fixtures::toBytes("old");
            host.facade.Extract(host.w(row.archive), bytes, facade_tests::indicesOf(host, row).front());
        },
        [&](Host&, const Row&) { return "bytes=" + facade_tests::shown(std::string(bytes.begin(), bytes.end())); });
}

TEST(ExtractIntoStream, Table) {
    std::ostringstream stream;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) progress* file:a.txt progress*", "stream=old:alpha"},
            {"7z, stored password", "total(5) progress* file:a.txt progress*", "stream=old:alpha"},
            {"7z, password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "stream=9 bytes"},
            {"7z, wrong stored password",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "stream=9 bytes"},
            {"7z, wrong password asked",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "stream=9 bytes"},
            {"7z, no password given",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive\",~/locked.7z)",
             "stream=9 bytes"},
            {"encrypted listing, stored password", "total(5) progress* file:a.txt progress*", "stream=old:alpha"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "stream=old:"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "stream=old:"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "stream=old:"},
            {"damaged",
             "total(5) progress* file:a.txt progress* exception(-1,\"Failed to extract the archive: data error in "
             "a.txt\",~/damaged.7z)",
             "stream=old:"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "stream=old:"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "stream=old:"},
            {"split set from its first volume", "total(5) progress* file:a.txt progress*", "stream=old:alpha"},
            {"zip", "total(5) progress* file:a.txt progress*", "stream=old:alpha"},
            {"gzip", "file:a.txt total(34) progress*", "stream=old:alpha"},
            {"stopped by Progress", "total(5) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "stream=old:"},
            {"TotalSize throws", "total(5)", "throws std::exception(host failure) stream=old:"},
            {"Progress throws", "total(5) progress*", "throws std::exception(host failure) stream=old:"},
        },
        {
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(-1,\"Cannot extract item at the index 9\",~/plain.7z)",
             .result = "stream=old:"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            stream.str("old:");
            stream.seekp(0, std::ios::end);
            host.facade.Extract(host.w(row.archive), stream, facade_tests::indicesOf(host, row).front());
        },
        [&](Host&, const Row&) { return "stream=" + facade_tests::shown(stream.str()); });
}

TEST(ExtractIntoMap, Table) {
    std::map<std::wstring, std::vector<unsigned char>> entries;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) progress* file:a.txt file:docs\\b.txt progress*",
             "a.txt=alpha docs\\b.txt=bravo keep=old"},
            {"7z, stored password", "total(10) progress* file:a.txt progress* file:docs\\b.txt progress*",
             "a.txt=alpha docs\\b.txt=bravo keep=old"},
            {"7z, password asked",
             "total(10) progress* file:a.txt progress* file:docs\\b.txt progress* exception(-1,\"Failed to extract the "
             "archive\",~/locked.7z)",
             "a.txt=old keep=old"},
            {"7z, wrong stored password",
             "total(10) progress* file:a.txt progress* file:docs\\b.txt progress* exception(-1,\"Failed to extract the "
             "archive\",~/locked.7z)",
             "a.txt=old keep=old"},
            {"7z, wrong password asked",
             "total(10) progress* file:a.txt progress* file:docs\\b.txt progress* exception(-1,\"Failed to extract the "
             "archive\",~/locked.7z)",
             "a.txt=old keep=old"},
            {"7z, no password given",
             "total(10) progress* file:a.txt progress* file:docs\\b.txt progress* exception(-1,\"Failed to extract the "
             "archive\",~/locked.7z)",
             "a.txt=old keep=old"},
            {"encrypted listing, stored password", "total(10) progress* file:a.txt file:docs\\b.txt progress*",
             "a.txt=alpha docs\\b.txt=bravo keep=old"},
            {"encrypted listing, password asked", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "a.txt=old keep=old"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "a.txt=old keep=old"},
            {"encrypted listing, no password given", "exception(-1,\"Failed to open the archive\",~/hidden.7z)",
             "a.txt=old keep=old"},
            {"damaged",
             "total(10) progress* file:a.txt file:docs\\b.txt progress* exception(-1,\"Failed to extract the archive: "
             "data error in a.txt\",~/damaged.7z)",
             "a.txt=old keep=old"},
            {"missing", "exception(-1,\"Failed to open the archive\",~/missing.7z)", "a.txt=old keep=old"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "a.txt=old keep=old"},
            {"split set from its first volume",
             "total(3010) progress* file:a.txt progress* file:docs\\b.txt progress* file:noise.bin progress*",
             "a.txt=alpha docs\\b.txt=bravo keep=old noise.bin=3000 bytes"},
            {"zip", "total(10) progress* file:a.txt progress* file:docs\\b.txt progress*",
             "a.txt=alpha docs\\b.txt=bravo keep=old"},
            {"gzip", "file:a.txt total(34) progress*", "a.txt=alpha keep=old"},
            {"stopped by Progress", "total(10) progress* exception(-1,\"Failed to extract the archive\",~/plain.7z)",
             "a.txt=old keep=old"},
            // The map extraction lets a host callback's exception reach the caller.
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) a.txt=old keep=old"},
            {"Progress throws", "total(10) progress*", "throws std::exception(host failure) a.txt=old keep=old"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            entries = {{L"a.txt", fixtures::toBytes("old")}, {L"keep", fixtures::toBytes("old")}};
            host.facade.Extract(host.w(row.archive), entries);
        },
        [&](Host&, const Row&) {
            std::string line;
            for (const auto& [path, content] : entries) {
                line += (line.empty() ? "" : " ") + fixtures::narrow(path) + "=" +
                        facade_tests::shown(std::string(content.begin(), content.end()));
            }
            return line;
        });
}

}  // namespace
