// The edits and the integrity test. The edits write through the engine's update, whose threads
// decide how its reports interleave.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(DeleteItems, Table) {
    bool answer = false;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(5) file:docs\\b.txt", "true docs docs/b.txt"},
            {"7z, stored password", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"7z, password asked", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"7z, wrong stored password", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"7z, wrong password asked", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"7z, no password given", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"encrypted listing, stored password", "total(5) file:docs\\b.txt", "true docs docs/b.txt"},
            {"encrypted listing, password asked", "password(false,) total(5) file:docs\\b.txt", "true docs docs/b.txt"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)",
             "false docs a.txt docs/b.txt"},
            {"encrypted listing, no password given",
             "password(false,) exception(1,\"Failed to open the archive\",~/hidden.7z)", "false docs a.txt docs/b.txt"},
            {"damaged",
             "total(5) exception(5,\"Cannot edit the archive: the data that must be packed anew is "
             "damaged\",~/damaged.7z)",
             "false docs a.txt docs/b.txt"},
            {"missing", "exception(2,\"Cannot update the existing archive: No such file or directory\",~/missing.7z)",
             "false none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "false unreadable"},
            {"split set from its first volume",
             "exception(95,\"Cannot update the existing archive: an archive split into volumes cannot be "
             "updated\",~/set.7z.001)",
             "false docs a.txt docs/b.txt noise.bin"},
            {"zip", "total(233) file:docs file:docs\\b.txt", "true docs docs/b.txt"},
            {"gzip", "exception(95,\"Cannot delete items: an archive of one entry cannot lose it\",~/one.gz)",
             "false a.txt"},
            {"bzip2", "exception(95,\"Cannot delete items: an archive of one entry cannot lose it\",~/one.bz2)",
             "false ?"},
            {"tar", "total(1536)", "true docs docs/b.txt"},
            {"tar.gz as one stream",
             "exception(95,\"Cannot delete items: an archive of one entry cannot lose it\",~/plain.tar.gz)",
             "false plain.tar"},
            // changes: with tarballs read, a tarball's edits are refused alike
            {"tar.gz as a tarball",
             "exception(95,\"Cannot edit the archive: a tar inside a compressed stream is not edited\",~/plain.tar.gz)",
             "false plain.tar"},
            {"dmg", "exception(95,\"Cannot update the existing archive: Unsupported operation\",~/disk.dmg)",
             "false a.txt"},
            {"stopped by Progress",
             "total(5) exception(125,\"Error while compressing files: Operation aborted\",~/plain.7z)",
             "false docs a.txt docs/b.txt"},
            {"TotalSize throws", "total(5) exception(-1,\"host failure\",~/plain.7z)", "false docs a.txt docs/b.txt"},
            {"Progress throws", "total(5) exception(-1,\"host failure\",~/plain.7z)", "false docs a.txt docs/b.txt"},
            {"7z, no password callback", "total(16) file:docs\\b.txt", "true docs docs/b.txt"},
            {"unknown name encoding", "exception(22,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "false a.txt docs docs/b.txt"},
        },
        {
            {.name = "two indices",
             .archive = "plain.7z",
             .indices = {1, 2},
             .trace = "total(1)",
             .result = "true docs"},
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(22,\"Cannot edit the item at the index 9\",~/plain.7z)",
             .result = "false docs a.txt docs/b.txt"},
            {.name = "no index",
             .archive = "plain.7z",
             .indices = {},
             .trace = "exception(22,\"Cannot delete items: no index given\",~/plain.7z)",
             .result = "false docs a.txt docs/b.txt"},
            {.name = "gzip",
             .archive = "one.gz",
             .trace = "exception(95,\"Cannot delete items: an archive of one entry cannot lose it\",~/one.gz)",
             .result = "false a.txt"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            answer = false;
            answer = host.facade.DeleteItems(host.w(row.archive), facade_tests::indicesOf(host, row));
        },
        [&](Host& host, const Row& row) {
            return std::string(answer ? "true " : "false ") + facade_tests::entries(host, row.archive, "secret");
        },
        facade_tests::Order::Threaded);
}

TEST(RenameItem, Table) {
    bool answer = false;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(14) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"7z, stored password", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"7z, password asked", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"7z, wrong stored password", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"7z, wrong password asked", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"7z, no password given", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"encrypted listing, stored password", "total(16) file:c.txt file:docs\\b.txt",
             "true docs c.txt docs/b.txt"},
            {"encrypted listing, password asked", "password(false,) total(16) file:c.txt file:docs\\b.txt",
             "true docs c.txt docs/b.txt"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)",
             "false docs a.txt docs/b.txt"},
            {"encrypted listing, no password given",
             "password(false,) exception(1,\"Failed to open the archive\",~/hidden.7z)", "false docs a.txt docs/b.txt"},
            {"damaged", "total(14) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"missing", "exception(2,\"Cannot update the existing archive: No such file or directory\",~/missing.7z)",
             "false none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "false unreadable"},
            {"split set from its first volume",
             "exception(95,\"Cannot update the existing archive: an archive split into volumes cannot be "
             "updated\",~/set.7z.001)",
             "false docs a.txt docs/b.txt noise.bin"},
            {"zip", "total(408) file:c.txt file:docs file:docs\\b.txt", "true c.txt docs docs/b.txt"},
            {"gzip", "file:c.txt", "true c.txt"},
            {"bzip2", "exception(95,\"Cannot rename the item: the format stores no item names\",~/one.bz2)", "false ?"},
            {"tar", "total(10240) file:c.txt file:docs file:docs\\b.txt", "true c.txt docs docs/b.txt"},
            {"tar.gz as one stream", "file:c.txt", "true c.txt"},
            // changes: with tarballs read, a tarball's edits are refused alike
            {"tar.gz as a tarball",
             "exception(95,\"Cannot edit the archive: a tar inside a compressed stream is not edited\",~/plain.tar.gz)",
             "false plain.tar"},
            {"dmg", "exception(95,\"Cannot update the existing archive: Unsupported operation\",~/disk.dmg)",
             "false a.txt"},
            {"stopped by Progress",
             "total(14) exception(125,\"Error while compressing files: Operation aborted\",~/plain.7z)",
             "false docs a.txt docs/b.txt"},
            {"TotalSize throws", "total(14) exception(-1,\"host failure\",~/plain.7z)", "false docs a.txt docs/b.txt"},
            {"Progress throws", "total(14) exception(-1,\"host failure\",~/plain.7z)", "false docs a.txt docs/b.txt"},
            {"7z, no password callback", "total(32) file:c.txt file:docs\\b.txt", "true docs c.txt docs/b.txt"},
            {"unknown name encoding", "exception(22,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "false a.txt docs docs/b.txt"},
        },
        {
            {.name = "taken path",
             .archive = "plain.7z",
             .text = L"docs/b.txt",
             .trace = "exception(2,\"Cannot rename the item: an item already has the path, or a folder that items lie "
                      "in\",~/plain.7z)",
             .result = "false docs a.txt docs/b.txt"},
            {.name = "absolute path",
             .archive = "plain.7z",
             .text = L"/c.txt",
             .trace = "exception(2,\"Cannot rename the item: the new path is absolute\",~/plain.7z)",
             .result = "false docs a.txt docs/b.txt"},
            {.name = "index out of range",
             .archive = "plain.7z",
             .indices = {9},
             .trace = "exception(22,\"Cannot edit the item at the index 9\",~/plain.7z)",
             .result = "false docs a.txt docs/b.txt"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            answer = false;
            answer = host.facade.RenameItem(host.w(row.archive), facade_tests::indicesOf(host, row).front(),
                                            row.text.empty() ? L"c.txt" : row.text);
        },
        [&](Host& host, const Row& row) {
            return std::string(answer ? "true " : "false ") + facade_tests::entries(host, row.archive, "secret");
        },
        facade_tests::Order::Threaded);
}

TEST(TestArchive, Table) {
    bool answer = false;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*", "true"},
            {"7z, stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress*", "true"},
            {"7z, password asked",
             "total(10) progress* file:docs progress* password(false,) file:a.txt progress* file:docs\\b.txt progress*",
             "true"},
            {"7z, wrong stored password",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to test the archive\",~/locked.7z)",
             "false"},
            {"7z, wrong password asked",
             "total(10) progress* file:docs progress* password(false,) file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to test the archive\",~/locked.7z)",
             "false"},
            {"7z, no password given",
             "total(10) progress* file:docs progress* password(false,) file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to test the archive\",~/locked.7z)",
             "false"},
            {"encrypted listing, stored password",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*", "true"},
            {"encrypted listing, password asked",
             "password(true,) total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress*", "true"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)", "false"},
            {"encrypted listing, no password given",
             "password(true,) exception(1,\"Failed to open the archive\",~/hidden.7z)", "false"},
            {"damaged",
             "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* exception(5,\"Failed to "
             "test the archive: data error in a.txt\",~/damaged.7z)",
             "false"},
            {"missing", "exception(2,\"Failed to open the archive\",~/missing.7z)", "false"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "false"},
            {"split set from its first volume",
             "total(3010) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* file:noise.bin "
             "progress*",
             "true"},
            {"zip", "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*", "true"},
            {"gzip", "file:a.txt total(34) progress*", "true"},
            {"bzip2", "file: total(42) progress*", "true"},
            {"tar", "total(10) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*", "true"},
            {"tar.gz as one stream", "file:plain.tar total(173) progress*", "true"},
            {"tar.gz as a tarball",
             "total(173) progress* file:a.txt progress* file:docs progress* file:docs\\b.txt progress*", "true"},
            {"dmg", "total(65536) progress* file:0.DOS_FAT_32 : 0 progress*", "true"},
            {"stopped by Progress", "total(10) progress* exception(125,\"Failed to test the archive\",~/plain.7z)",
             "false"},
            {"TotalSize throws", "total(10) exception(-1,\"host failure\",~/plain.7z)", "false"},
            {"Progress throws", "total(10) progress* exception(-1,\"host failure\",~/plain.7z)", "false"},
            {"7z, no password callback",
             "total(10) progress* file:docs progress* file:a.txt progress* file:docs\\b.txt progress* "
             "exception(1,\"Failed to test the archive\",~/locked.7z)",
             "false"},
            {"unknown name encoding", "exception(22,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)", "false"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            answer = false;
            answer = host.facade.TestArchive(host.w(row.archive));
        },
        [&](Host&, const Row&) { return answer ? "true" : "false"; });
}

}  // namespace
