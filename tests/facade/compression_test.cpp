// The compression forms: into a file, a stream, from an archive in memory, files and folders.
#include "facade_support.h"

#include <sstream>

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(CompressPathsIntoFile, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"zip", "total(163) file:a.txt file:b.txt", "a.txt b.txt"},
            {"tar", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"gzip of one file", "file:a.txt total(5)", "a.txt"},
            {"gzip of two files", "exception(-1,\"Cannot compress multiple files: Unsupported operation\",~/new.gz)",
             "none"},
            {"7z of a file and a folder", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z with a password and an encrypted listing", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"missing input", "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",~/new.7z)",
             "none"},
            {"existing archive, update mode None",
             "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/plain.7z)",
             "docs a.txt docs/b.txt"},
            {"existing archive, updated", "total(10) file:a.txt", "docs docs/b.txt a.txt"},
            {"archive in a folder that is a file",
             "exception(-1,\"Cannot create the output archive \"~/outfile/new.7z\": Not a "
             "directory\",~/outfile/new.7z)",
             "none"},
            {"stopped by Progress",
             "total(10) exception(-1,\"Error while compressing files: Operation aborted\",~/new.7z)", "none"},
            {"TotalSize throws", "total(10) exception(-1,\"host failure\",~/new.7z)", "none"},
            {"Progress throws", "total(10) exception(-1,\"host failure\",~/new.7z)", "none"},
        },
        {}, facade_tests::writingCases());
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
        {
            {"7z", "total(5) file:a.txt", "a.txt"},
            {"7z of a folder", "total(5) file:docs\\b.txt", "docs docs/b.txt"},
            {"zip", "total(82) file:a.txt", "a.txt"},
            {"gzip of one file", "file:a.txt total(5)", "a.txt"},
            {"7z with a password and an encrypted listing", "total(5) file:a.txt", "a.txt"},
            {"missing input", "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",~/new.7z)",
             "none"},
            {"existing archive, update mode None",
             "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/plain.7z)",
             "docs a.txt docs/b.txt"},
            {"existing archive, updated", "total(10) file:a.txt", "docs docs/b.txt a.txt"},
            {"archive in a folder that is a file",
             "exception(-1,\"Cannot create the output archive \"~/outfile/new.7z\": Not a "
             "directory\",~/outfile/new.7z)",
             "none"},
            {"stopped by Progress",
             "total(5) exception(-1,\"Error while compressing files: Operation aborted\",~/new.7z)", "none"},
            {"TotalSize throws", "total(5) exception(-1,\"host failure\",~/new.7z)", "none"},
            {"Progress throws", "total(5) exception(-1,\"host failure\",~/new.7z)", "none"},
        },
        {}, facade_tests::writingCases());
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
        {
            {"7z", "total(5) file:a.txt", "a.txt"},
            {"7z of a folder", "total(5) file:docs\\b.txt", "docs docs/b.txt"},
            {"zip", "total(82) file:a.txt", "a.txt"},
            {"gzip of one file", "file:a.txt total(5)", "a.txt"},
            {"7z with a password and an encrypted listing", "total(5) file:a.txt", "a.txt"},
            {"missing input", "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",)",
             "unreadable"},
            {"stopped by Progress", "total(5) exception(-1,\"Error while compressing files: Operation aborted\",)",
             "unreadable"},
            {"TotalSize throws", "total(5)", "throws std::exception(host failure) unreadable"},
            {"Progress throws", "total(5)", "throws std::exception(host failure) unreadable"},
        },
        {}, facade_tests::writingCases());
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
        {
            {"7z", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"zip", "total(163) file:a.txt file:b.txt", "a.txt b.txt"},
            {"tar", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"gzip of one file", "file:a.txt total(5)", "a.txt"},
            {"gzip of two files", "exception(-1,\"Cannot compress multiple files: Unsupported operation\",)",
             "unreadable"},
            {"7z of a file and a folder", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z with a password and an encrypted listing", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"missing input", "exception(-1,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",)",
             "unreadable"},
            {"stopped by Progress", "total(10) exception(-1,\"Error while compressing files: Operation aborted\",)",
             "unreadable"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) unreadable"},
            {"Progress throws", "total(10)", "throws std::exception(host failure) unreadable"},
        },
        {}, facade_tests::writingCases());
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
            {"7z", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, stored password", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, password asked", "password(false,) total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"7z, wrong stored password", "exception(-1,\"Error while compressing files: Wrong password\",)",
             "unreadable"},
            {"7z, wrong password asked",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",)", "unreadable"},
            {"7z, no password given",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",)", "unreadable"},
            {"encrypted listing, stored password", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"encrypted listing, password asked", "password(false,) total(10) file:a.txt file:docs\\b.txt",
             "docs a.txt docs/b.txt"},
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"encrypted listing, no password given", "password(false,) exception(-1,\"Failed to open the archive\",)",
             "unreadable"},
            {"damaged", "exception(-1,\"Error while compressing files: Data error\",)", "unreadable"},
            {"missing", "total(1)", "empty"},
            {"not an archive", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"split set from its first volume", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"zip", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"gzip", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"bzip2", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"tar", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"tar.gz as one stream", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"tar.gz as a tarball", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"dmg", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
            {"stopped by Progress", "exception(-1,\"Error while compressing files: Operation aborted\",)",
             "unreadable"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) unreadable"},
            {"Progress throws", "none", "throws std::exception(host failure) unreadable"},
            {"7z, no password callback", "exception(-1,\"Error while compressing files: Wrong password\",)",
             "unreadable"},
            {"unknown name encoding", "exception(-1,\"Failed to open the archive\",)", "unreadable"},
        },
        {
            {.name = "output buffer not empty",
             .archive = "plain.7z",
             .text = L"old",
             .trace = "exception(-1,\"Cannot compress to buffer: The output buffer is not empty\",)",
             .result = "unreadable"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            const fs::path input = host.path(row.archive);
            output = fixtures::toBytes(fixtures::narrow(row.text));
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
            // changes: the archive's path, empty before
            {"7z, wrong stored password", "exception(-1,\"Error while compressing files: Wrong password\",~/result.7z)",
             "none"},
            // changes: the archive's path, empty before
            {"7z, wrong password asked",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"7z, no password given",
             "password(false,) exception(-1,\"Error while compressing files: Wrong password\",~/result.7z)", "none"},
            {"encrypted listing, stored password", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"encrypted listing, password asked", "password(false,) total(10) file:a.txt file:docs\\b.txt",
             "docs a.txt docs/b.txt"},
            // changes: the archive's path, empty before
            {"encrypted listing, wrong password", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"encrypted listing, no password given",
             "password(false,) exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"damaged", "exception(-1,\"Error while compressing files: Data error\",~/result.7z)", "none"},
            {"missing", "total(1)", "empty"},
            // changes: the archive's path, empty before
            {"not an archive", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"split set from its first volume", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"zip", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"gzip", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"bzip2", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"tar", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"tar.gz as one stream", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"tar.gz as a tarball", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"dmg", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
            // changes: the archive's path, empty before
            {"stopped by Progress", "exception(-1,\"Error while compressing files: Operation aborted\",~/result.7z)",
             "none"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) none"},
            {"Progress throws", "none", "throws std::exception(host failure) none"},
            // changes: the archive's path, empty before
            {"7z, no password callback", "exception(-1,\"Error while compressing files: Wrong password\",~/result.7z)",
             "none"},
            // changes: the archive's path, empty before
            {"unknown name encoding", "exception(-1,\"Failed to open the archive\",~/result.7z)", "none"},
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
        {
            {"7z", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"zip", "total(163) file:a.txt file:b.txt", "a.txt b.txt"},
            {"tar", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            {"gzip of one file", "file:a.txt total(5)", "a.txt"},
            // changes: the archive's path, empty before
            {"gzip of two files", "exception(95,\"Cannot compress multiple files: Unsupported operation\",~/new.gz)",
             "none"},
            // changes: the archive's path, empty before
            {"7z of a file and a folder",
             "exception(21,\"Cannot compress \"~/src/docs\" with the files: it is a folder, and only files are taken "
             "here: Is a directory\",~/new.7z)",
             "none"},
            {"7z with a password and an encrypted listing", "total(10) file:a.txt file:b.txt", "a.txt b.txt"},
            // changes: the archive's path, empty before
            {"missing input", "exception(2,\"Cannot read \"~/src/nothing.txt\": No such file or directory\",~/new.7z)",
             "none"},
            // changes: the archive's path, empty before
            {"existing archive, update mode None",
             "exception(22,\"Cannot update the existing archive: Wrong update mode\",~/plain.7z)",
             "docs a.txt docs/b.txt"},
            {"existing archive, updated", "total(10) file:a.txt", "docs docs/b.txt a.txt"},
            // changes: the archive's path, empty before
            {"archive in a folder that is a file",
             "exception(20,\"Cannot create the output archive \"~/outfile/new.7z\": Not a "
             "directory\",~/outfile/new.7z)",
             "none"},
            // changes: the archive's path, empty before
            {"stopped by Progress",
             "total(10) exception(125,\"Error while compressing files: Operation aborted\",~/new.7z)", "none"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) none"},
            {"Progress throws", "total(10)", "throws std::exception(host failure) none"},
        },
        {}, facade_tests::writingCases());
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
        {
            {"7z", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"zip", "total(239) file:a.txt file:docs\\b.txt", "a.txt docs docs/b.txt"},
            {"tar", "total(10) file:a.txt file:docs file:docs\\b.txt", "a.txt docs docs/b.txt"},
            {"gzip of one file", "exception(-1,\"Cannot compress multiple files: Unsupported operation\",~/src)",
             "none"},
            {"7z with a password and an encrypted listing", "total(10) file:a.txt file:docs\\b.txt",
             "docs a.txt docs/b.txt"},
            {"missing folder", "exception(-1,\"Cannot read \"~/nothing\": No such file or directory\",~/nothing)",
             "none"},
            {"a file for the folder", "exception(-1,\"Cannot read \"~/notes.txt\": Not a directory\",~/notes.txt)",
             "none"},
            {"existing archive, update mode None",
             "exception(-1,\"Cannot update the existing archive: Wrong update mode\",~/src)", "docs a.txt docs/b.txt"},
            {"archive in a folder that is a file",
             "exception(-1,\"Cannot create the output archive \"~/outfile/new.7z\": Not a directory\",~/src)", "none"},
            {"stopped by Progress",
             "total(10) exception(-1,\"Error while compressing files: Operation aborted\",~/src)", "none"},
            {"TotalSize throws", "total(10)", "throws std::exception(host failure) none"},
            {"Progress throws", "total(10)", "throws std::exception(host failure) none"},
        },
        {}, facade_tests::writingCases());
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.compressDirectory(host.w(row.folder), host.w(row.archive),
                                          facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

TEST(CompressFolderByFiles, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) file:a.txt file:docs\\b.txt", "docs a.txt docs/b.txt"},
            {"missing folder", "exception(-1,\"Cannot read \"~/nothing\": No such file or directory\",~/nothing)",
             "none"},
            {"a file for the folder", "exception(-1,\"Cannot read \"~/notes.txt\": Not a directory\",~/notes.txt)",
             "none"},
        },
        {}, facade_tests::writingCases());
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.compressFiles(host.w(row.folder), host.w(row.archive),
                                      facade_tests::Host::formatOf(row.archive), true, L"unused");
        },
        [](Host& host, const Row& row) { return facade_tests::entries(host, row.archive, "pw"); },
        facade_tests::Order::Threaded);
}

}  // namespace
