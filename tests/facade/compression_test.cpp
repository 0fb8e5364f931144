// The compression forms: into a file, a stream, from an archive in memory, files and folders.
#include "facade_support.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(CompressPathsIntoFile, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "new.7z",
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "zip",
                 .archive = "new.zip",
                 .trace = "total(239) file:a.txt file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "tar",
                 .archive = "new.tar",
                 .trace = "total(10) file:a.txt file:docs file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "gzip of one file",
                 .archive = "new.gz",
                 .inputs = {"src/a.txt"},
                 .trace = "file:a.txt total(5)",
                 .result = "a.txt"},
                {.name = "gzip of two inputs",
                 .archive = "new.gz",
                 .trace = "exception(-1,\"Cannot compress multiple files: Unsupported operation\",~/new.gz)",
                 .result = "none"},
                {.name = "7z with a password and an encrypted listing",
                 .archive = "new.7z",
                 .setup = [](Host& host) { host.facade.setCompressPassword(L"pw", true); },
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "missing input",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt", "src/nothing.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",~/new.7z)",
                 .result = "none"},
                {.name = "existing archive, update mode None",
                 .archive = "plain.7z",
                 .setup = [](Host& host) { host.facade.setUpdateMode(bit7z::UpdateMode::None); },
                 .trace = "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/plain.7z)",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "existing archive, updated",
                 .archive = "plain.7z",
                 .inputs = {"src/a.txt"},
                 .trace = "total(10) file:a.txt",
                 .result = "docs docs/b.txt a.txt"},
                {.name = "archive in a folder that is a file",
                 .archive = "outfile/new.7z",
                 .trace = "exception(-1,\"Cannot create the output archive \"~/outfile/new.7z\": Not a "
                          "directory\",~/outfile/new.7z)",
                 .result = "none"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .stop = true,
                 .trace = "total(10) exception(-1,\"Error while compressing files: Operation aborted\",~/new.7z)",
                 .result = "none"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(10) exception(-1,\"host failure\",~/new.7z)",
                 .result = "none"},
            });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.Compress(facade_tests::inputsOf(host, row), host.w(row.archive),
                                 facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

TEST(CompressPathIntoFile, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z of a folder",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .trace = "total(5) file:docs\\b.txt",
                 .result = "docs docs/b.txt"},
                {.name = "zip of a file",
                 .archive = "new.zip",
                 .inputs = {"src/a.txt"},
                 .trace = "total(82) file:a.txt",
                 .result = "a.txt"},
                {.name = "gzip of one file",
                 .archive = "new.gz",
                 .inputs = {"src/a.txt"},
                 .trace = "file:a.txt total(5)",
                 .result = "a.txt"},
                {.name = "7z with a password and an encrypted listing",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .setup = [](Host& host) { host.facade.setCompressPassword(L"pw", true); },
                 .trace = "total(5) file:docs\\b.txt",
                 .result = "docs docs/b.txt"},
                {.name = "missing input",
                 .archive = "new.7z",
                 .inputs = {"src/nothing.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",~/new.7z)",
                 .result = "none"},
                {.name = "existing archive, update mode None",
                 .archive = "plain.7z",
                 .inputs = {"src/a.txt"},
                 .setup = [](Host& host) { host.facade.setUpdateMode(bit7z::UpdateMode::None); },
                 .trace = "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/plain.7z)",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "archive in a folder that is a file",
                 .archive = "outfile/new.7z",
                 .inputs = {"src/a.txt"},
                 .trace = "exception(-1,\"Cannot create the output archive \"~/outfile/new.7z\": Not a "
                          "directory\",~/outfile/new.7z)",
                 .result = "none"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .stop = true,
                 .trace = "total(5) exception(-1,\"Error while compressing files: Operation aborted\",~/new.7z)",
                 .result = "none"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(5) exception(-1,\"host failure\",~/new.7z)",
                 .result = "none"},
            });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.Compress(host.w(row.inputs.front()), host.w(row.archive),
                                 facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

TEST(CompressPathIntoStream, Table) {
    std::ostringstream stream;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z of a folder",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .trace = "total(5) file:docs\\b.txt",
                 .result = "docs docs/b.txt"},
                {.name = "zip of a file",
                 .archive = "new.zip",
                 .inputs = {"src/a.txt"},
                 .trace = "total(82) file:a.txt",
                 .result = "a.txt"},
                {.name = "gzip of one file",
                 .archive = "new.gz",
                 .inputs = {"src/a.txt"},
                 .trace = "file:a.txt total(5)",
                 .result = "a.txt"},
                {.name = "7z with a password and an encrypted listing",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .setup = [](Host& host) { host.facade.setCompressPassword(L"pw", true); },
                 .trace = "total(5) file:docs\\b.txt",
                 .result = "docs docs/b.txt"},
                {.name = "missing input",
                 .archive = "new.7z",
                 .inputs = {"src/nothing.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",)",
                 .result = "unreadable"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .stop = true,
                 .trace = "total(5) exception(-1,\"Error while compressing files: Operation aborted\",)",
                 .result = "unreadable"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .inputs = {"src/docs"},
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(5)",
                 .result = "throws std::exception(host failure) unreadable"},
            });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            stream.str("");
            host.facade.Compress(host.w(row.inputs.front()), stream, facade_tests::Host::formatOf(row.archive));
        },
        [&](Host& host, const Row& row) {
            fixtures::writeFile(host.path("stream" + fs::path(row.archive).extension().string()), stream.str());
            return facade_tests::entries(host, "stream" + fs::path(row.archive).extension().string(), "pw");
        },
        facade_tests::Order::Threaded);
}

TEST(CompressPathsIntoStream, Table) {
    std::ostringstream stream;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "new.7z",
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "zip",
                 .archive = "new.zip",
                 .trace = "total(239) file:a.txt file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "tar",
                 .archive = "new.tar",
                 .trace = "total(10) file:a.txt file:docs file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "gzip of one file",
                 .archive = "new.gz",
                 .inputs = {"src/a.txt"},
                 .trace = "file:a.txt total(5)",
                 .result = "a.txt"},
                {.name = "gzip of two inputs",
                 .archive = "new.gz",
                 .trace = "exception(-1,\"Cannot compress multiple files: Unsupported operation\",)",
                 .result = "unreadable"},
                {.name = "7z with a password and an encrypted listing",
                 .archive = "new.7z",
                 .setup = [](Host& host) { host.facade.setCompressPassword(L"pw", true); },
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "missing input",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt", "src/nothing.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",)",
                 .result = "unreadable"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .stop = true,
                 .trace = "total(10) exception(-1,\"Error while compressing files: Operation aborted\",)",
                 .result = "unreadable"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(10)",
                 .result = "throws std::exception(host failure) unreadable"},
            });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            stream.str("");
            host.facade.Compress(facade_tests::inputsOf(host, row), stream, facade_tests::Host::formatOf(row.archive));
        },
        [&](Host& host, const Row& row) {
            fixtures::writeFile(host.path("stream" + fs::path(row.archive).extension().string()), stream.str());
            return facade_tests::entries(host, "stream" + fs::path(row.archive).extension().string(), "pw");
        },
        facade_tests::Order::Threaded);
}

TEST(CompressStreamIntoBuffer, Table) {
    std::vector<unsigned char> output;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"7z, stored password", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"7z, password asked", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"7z, wrong stored password",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"7z, wrong password asked", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"7z, no password given", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"encrypted listing, stored password",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"encrypted listing, password asked",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"encrypted listing, wrong password",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"encrypted listing, no password given",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"damaged", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"missing", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"not an archive", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"split set from its first volume",
             "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"zip", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"gzip", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)", "unreadable"},
            {"stopped by Progress", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
            {"TotalSize throws", "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             "unreadable"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            const fs::path input = host.path(row.archive);
            output = fixtures::toBytes("old");
            host.facade.CompressStream(fs::exists(input) ? fixtures::readBytes(input) : fixtures::Bytes{}, output,
                                       BitOutFormat::SevenZip);
        },
        [&](Host& host, const Row&) {
            fixtures::writeFile(host.path("result.7z"), output);
            return facade_tests::entries(host, "result.7z");
        },
        facade_tests::Order::Threaded);
}

TEST(CompressStreamIntoFile, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, stored password", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, password asked", "password(false,) total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, wrong stored password", "exception(-1,\"Error while compressing files: Wrong password\",)", "none"},
            {"7z, wrong password asked",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",)", "none"},
            {"7z, no password given",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",)", "none"},
            {"encrypted listing, stored password", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"encrypted listing, password asked", "password(false,) total(10) file:a.txt file:docs\\b.txt",
             "docs a.txt docs/b.txt"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",)", "none"},
            {"encrypted listing, no password given", "password(false,) exception(-1,\"Failed to open the archive\",)",
             "none"},
            {"damaged", "exception(-1,\"Error while compressing files: Data error\",)", "none"},
            {"missing", "total(1)", "empty"},
            {"not an archive", "exception(-1,\"Failed to open the archive\",)", "none"},
            {"split set from its first volume", "exception(-1,\"Failed to open the archive\",)", "none"},
            {"zip", "exception(-1,\"Failed to open the archive\",)", "none"},
            {"gzip", "exception(-1,\"Failed to open the archive\",)", "none"},
            {"stopped by Progress", "exception(-1,\"Error while compressing files: Operation aborted\",)", "none"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) none"},
        },
        {});
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            const fs::path input = host.path(row.archive);
            host.facade.CompressStream(fs::exists(input) ? fixtures::readBytes(input) : fixtures::Bytes{},
                                       host.w("result.7z"), BitOutFormat::SevenZip);
        },
        [](Host& host, const Row&) { return facade_tests::entries(host, "result.7z"); }, facade_tests::Order::Threaded);
}

TEST(CompressFiles, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt", "src/docs/b.txt"},
                 .trace = "total(10) file:a.txt file:b.txt",
                 .result = "a.txt b.txt"},
                {.name = "zip",
                 .archive = "new.zip",
                 .inputs = {"src/a.txt", "src/docs/b.txt"},
                 .trace = "total(163) file:a.txt file:b.txt",
                 .result = "a.txt b.txt"},
                {.name = "a folder in the list",
                 .archive = "new.7z",
                 .trace = "exception(21,\"Cannot compress \"~/src/docs\" with the files: it is a folder, and only "
                          "files are taken here: Is a directory\",)",
                 .result = "none"},
                {.name = "missing input",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt", "src/nothing.txt"},
                 .trace = "exception(2,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",)",
                 .result = "none"},
                {.name = "existing archive, update mode None",
                 .archive = "plain.7z",
                 .inputs = {"src/a.txt"},
                 .setup = [](Host& host) { host.facade.setUpdateMode(bit7z::UpdateMode::None); },
                 .trace = "exception(22,\"Cannot update the existing archive: Wrong update mode\",)",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt"},
                 .stop = true,
                 .trace = "total(5) exception(125,\"Error while compressing files: Operation aborted\",)",
                 .result = "none"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .inputs = {"src/a.txt"},
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(5)",
                 .result = "throws std::exception(host failure) none"},
            });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.compressFiles(facade_tests::inputsOf(host, row), host.w(row.archive),
                                      facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

TEST(CompressDirectory, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "new.7z",
                 .inputs = {"src"},
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "zip",
                 .archive = "new.zip",
                 .inputs = {"src"},
                 .trace = "total(239) file:a.txt file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "tar",
                 .archive = "new.tar",
                 .inputs = {"src"},
                 .trace = "total(10) file:a.txt file:docs file:docs\\b.txt",
                 .result = "a.txt docs docs/b.txt"},
                {.name = "gzip",
                 .archive = "new.gz",
                 .inputs = {"src"},
                 .trace = "exception(-1,\"Cannot compress multiple files: Unsupported operation\",~/src)",
                 .result = "none"},
                {.name = "missing folder",
                 .archive = "new.7z",
                 .inputs = {"nothing"},
                 .trace = "exception(-1,\"Cannot read \"~/nothing\": No such file or directory\",~/nothing)",
                 .result = "none"},
                {.name = "a file for the folder",
                 .archive = "new.7z",
                 .inputs = {"notes.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/notes.txt\": Not a directory\",~/notes.txt)",
                 .result = "none"},
                {.name = "existing archive, update mode None",
                 .archive = "plain.7z",
                 .inputs = {"src"},
                 .setup = [](Host& host) { host.facade.setUpdateMode(bit7z::UpdateMode::None); },
                 .trace = "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/src)",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "stopped by Progress",
                 .archive = "new.7z",
                 .inputs = {"src"},
                 .stop = true,
                 .trace = "total(10) exception(-1,\"Error while compressing files: Operation aborted\",~/src)",
                 .result = "none"},
                {.name = "TotalSize throws",
                 .archive = "new.7z",
                 .inputs = {"src"},
                 .setup = facade_tests::throwFromTotal,
                 .trace = "total(10)",
                 .result = "throws std::exception(host failure) none"},
            });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.compressDirectory(host.w(row.inputs.front()), host.w(row.archive),
                                          facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

TEST(CompressFolderByFiles, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {}, {
                {.name = "7z",
                 .archive = "new.7z",
                 .inputs = {"src"},
                 .trace = "total(10) file:a.txt file:docs\\b.txt",
                 .result = "docs a.txt docs/b.txt"},
                {.name = "missing folder",
                 .archive = "new.7z",
                 .inputs = {"nothing"},
                 .trace = "exception(-1,\"Cannot read \"~/nothing\": No such file or directory\",~/nothing)",
                 .result = "none"},
                {.name = "a file for the folder",
                 .archive = "new.7z",
                 .inputs = {"notes.txt"},
                 .trace = "exception(-1,\"Cannot read \"~/notes.txt\": Not a directory\",~/notes.txt)",
                 .result = "none"},
            });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.compressFiles(host.w(row.inputs.front()), host.w(row.archive),
                                      facade_tests::Host::formatOf(row.archive), true, L"unused");
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

}  // namespace
