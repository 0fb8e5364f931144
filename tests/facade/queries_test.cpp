// The archive queries and the password checks.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(GetArchiveSize, Table) {
    std::uint64_t size = 0;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "size=10"},
            {"7z, stored password", "none", "size=10"},
            {"7z, password asked", "none", "size=10"},
            {"7z, wrong stored password", "none", "size=10"},
            {"7z, wrong password asked", "none", "size=10"},
            {"7z, no password given", "none", "size=10"},
            {"encrypted listing, stored password", "none", "throws(Failed to open the archive) size=0"},
            {"encrypted listing, password asked", "none", "throws(Failed to open the archive) size=0"},
            {"encrypted listing, wrong password", "none", "throws(Failed to open the archive) size=0"},
            {"encrypted listing, no password given", "none", "throws(Failed to open the archive) size=0"},
            {"damaged", "none", "size=10"},
            {"missing", "none", "throws(Failed to open the archive) size=0"},
            {"not an archive", "none", "throws(Failed to open the archive) size=0"},
            {"split set from its first volume", "none", "size=3010"},
            {"zip", "none", "size=10"},
            {"gzip", "none", "size=5"},
            {"bzip2", "none", "size=0"},
            {"tar", "none", "size=10"},
            {"tar.gz as one stream", "none", "size=10240"},
            {"tar.gz as a tarball", "none", "size=10"},
            {"dmg", "none", "size=65536"},
            {"stopped by Progress", "none", "size=10"},
            {"TotalSize throws", "none", "size=10"},
            {"Progress throws", "none", "size=10"},
            {"7z, no password callback", "none", "size=10"},
            {"unknown name encoding", "none", "throws(Unknown name encoding: NO-SUCH-ENCODING) size=0"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            size = 0;
            size = host.facade.GetArchiveSize(host.w(row.archive), facade_tests::Host::formatOf(row.archive));
        },
        [&](Host&, const Row&) { return "size=" + std::to_string(size); });
}

TEST(ExtractLift, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, stored password", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"7z, password asked", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"7z, wrong stored password", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"7z, wrong password asked", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"7z, no password given", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"encrypted listing, stored password", "none", "throws(Failed to open the archive) in=- none"},
            {"encrypted listing, password asked", "none", "throws(Failed to open the archive) in=- none"},
            {"encrypted listing, wrong password", "none", "throws(Failed to open the archive) in=- none"},
            {"encrypted listing, no password given", "none", "throws(Failed to open the archive) in=- none"},
            {"damaged", "none", "throws(Failed to extract the archive: data error in a.txt) in=- docs/"},
            {"missing", "none", "throws(Failed to open the archive) in=- none"},
            {"not an archive", "none", "throws(Failed to open the archive) in=- none"},
            {"split set from its first volume", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo noise.bin=3000 bytes"},
            {"zip", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"gzip", "none", "in=- a.txt=alpha"},
            {"bzip2", "none", "in=- one=alpha"},
            {"tar", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"tar.gz as one stream", "none", "in=- plain.tar=10240 bytes"},
            {"tar.gz as a tarball", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"dmg", "none", "in=- 0.DOS_FAT_32 : 0=65536 bytes"},
            {"stopped by Progress", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"TotalSize throws", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"Progress throws", "none", "in=- a.txt=alpha docs/ docs/b.txt=bravo"},
            {"7z, no password callback", "none", "throws(Failed to extract the archive) in=- docs/"},
            {"unknown name encoding", "none", "throws(Unknown name encoding: NO-SUCH-ENCODING) in=- none"},
        },
        {
            {.name = "output folder is a file",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "none",
             .result = "throws(Failed to create the output folder) in=- file=a file, not a folder"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.ExtractLift(host.w(row.archive), host.w(row.out), facade_tests::Host::formatOf(row.archive));
        },
        [](Host& host, const Row& row) { return facade_tests::inFormat(host) + " " + host.tree(row.out); });
}

TEST(GetMaxFileInfo, Table) {
    std::wstring name;
    std::uint32_t index = 0;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "a.txt at 1"},
            {"7z, stored password", "none", "a.txt at 1"},
            {"7z, password asked", "none", "a.txt at 1"},
            {"7z, wrong stored password", "none", "a.txt at 1"},
            {"7z, wrong password asked", "none", "a.txt at 1"},
            {"7z, no password given", "none", "a.txt at 1"},
            {"encrypted listing, stored password", "none", "throws(Failed to open the archive) host value at 77"},
            {"encrypted listing, password asked", "none", "throws(Failed to open the archive) host value at 77"},
            {"encrypted listing, wrong password", "none", "throws(Failed to open the archive) host value at 77"},
            {"encrypted listing, no password given", "none", "throws(Failed to open the archive) host value at 77"},
            {"damaged", "none", "a.txt at 1"},
            {"missing", "none", "throws(Failed to open the archive) host value at 77"},
            {"not an archive", "none", "throws(Failed to open the archive) host value at 77"},
            {"split set from its first volume", "none", "noise.bin at 3"},
            {"zip", "none", "a.txt at 0"},
            {"gzip", "none", "a.txt at 0"},
            {"bzip2", "none", "host value at 0"},
            {"tar", "none", "a.txt at 0"},
            {"tar.gz as one stream", "none", "plain.tar at 0"},
            {"tar.gz as a tarball", "none", "a.txt at 0"},
            {"dmg", "none", "0.DOS_FAT_32 : 0 at 0"},
            {"stopped by Progress", "none", "a.txt at 1"},
            {"TotalSize throws", "none", "a.txt at 1"},
            {"Progress throws", "none", "a.txt at 1"},
            {"7z, no password callback", "none", "a.txt at 1"},
            {"unknown name encoding", "none", "throws(Unknown name encoding: NO-SUCH-ENCODING) host value at 77"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            name = L"host value";
            index = 77;
            host.facade.GetMaxFileInfo(host.w(row.archive), facade_tests::Host::formatOf(row.archive), name, index);
        },
        [&](Host&, const Row&) { return fixtures::narrow(name) + " at " + std::to_string(index); });
}

TEST(CheckFileHeadPassword, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "returns"},
            {"7z, stored password", "none", "returns"},
            {"7z, password asked", "none", "returns"},
            {"7z, wrong stored password", "none", "returns"},
            {"7z, wrong password asked", "none", "returns"},
            {"7z, no password given", "none", "returns"},
            {"encrypted listing, stored password", "none", "returns"},
            {"encrypted listing, password asked", "password(true,shown)", "returns"},
            {"encrypted listing, wrong password", "none", "throws(Failed to open the archive)"},
            {"encrypted listing, no password given", "password(true,shown)", "throws(Failed to open the archive)"},
            {"damaged", "none", "returns"},
            {"missing", "none", "throws(Failed to open the archive)"},
            {"not an archive", "none", "throws(Failed to open the archive)"},
            {"split set from its first volume", "none", "returns"},
            {"zip", "none", "returns"},
            {"gzip", "none", "returns"},
            {"bzip2", "none", "returns"},
            {"tar", "none", "returns"},
            {"tar.gz as one stream", "none", "returns"},
            {"tar.gz as a tarball", "none", "returns"},
            {"dmg", "none", "returns"},
            {"stopped by Progress", "none", "returns"},
            {"TotalSize throws", "none", "returns"},
            {"Progress throws", "none", "returns"},
            {"7z, no password callback", "none", "returns"},
            {"unknown name encoding", "none", "returns"},
        },
        {});
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            host.facade.CheckFileHeadPassword(host.w(row.archive), facade_tests::detected(host, row), L"shown");
        },
        [](Host&, const Row&) { return std::string(); });
}

TEST(VerifyArchivePassword, Table) {
    bool answer = false;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "true"},
            {"7z, stored password", "none", "true"},
            {"7z, password asked", "none", "true"},
            {"7z, wrong stored password", "none", "true"},
            {"7z, wrong password asked", "none", "true"},
            {"7z, no password given", "none", "true"},
            {"encrypted listing, stored password", "none", "true"},
            {"encrypted listing, password asked", "none", "true"},
            {"encrypted listing, wrong password", "none", "true"},
            {"encrypted listing, no password given", "none", "true"},
            {"damaged", "none", "true"},
            {"missing", "none", "true"},
            {"not an archive", "none", "true"},
            {"split set from its first volume", "none", "true"},
            {"zip", "none", "true"},
            {"gzip", "none", "true"},
            {"bzip2", "none", "true"},
            {"tar", "none", "true"},
            {"tar.gz as one stream", "none", "true"},
            {"tar.gz as a tarball", "none", "true"},
            {"dmg", "none", "true"},
            {"stopped by Progress", "none", "true"},
            {"TotalSize throws", "none", "true"},
            {"Progress throws", "none", "true"},
            {"7z, no password callback", "none", "true"},
            {"unknown name encoding", "none", "true"},
        },
        {});
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            answer = false;
            answer = host.facade.VerifyArchivePassword(host.w(row.archive), facade_tests::detected(host, row), L"any",
                                                       true, 3);
        },
        [&](Host&, const Row&) { return answer ? "true" : "false"; });
}

TEST(LoopCheckHeadPassword, Table) {
    bool answer = false;
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "none", "true"},
            {"7z, stored password", "none", "true"},
            {"7z, password asked", "none", "true"},
            {"7z, wrong stored password", "none", "true"},
            {"7z, wrong password asked", "none", "true"},
            {"7z, no password given", "none", "true"},
            {"encrypted listing, stored password", "password(true,shown) exception(1,\"no handle\",~/hidden.7z)",
             "false"},
            {"encrypted listing, password asked", "password(true,shown)", "true"},
            {"encrypted listing, wrong password", "password(true,shown) exception(1,\"no handle\",~/hidden.7z)",
             "false"},
            {"encrypted listing, no password given", "password(true,shown) exception(1,\"no handle\",~/hidden.7z)",
             "false"},
            {"damaged", "none", "true"},
            {"missing", "exception(2,\"Failed to open the archive\",~/missing.7z)", "false"},
            {"not an archive", "exception(22,\"Failed to open the archive\",~/notes.txt)", "false"},
            {"split set from its first volume", "none", "true"},
            {"zip", "none", "true"},
            {"gzip", "none", "true"},
            {"bzip2", "none", "true"},
            {"tar", "none", "true"},
            {"tar.gz as one stream", "none", "true"},
            {"tar.gz as a tarball", "none", "true"},
            {"dmg", "none", "true"},
            {"stopped by Progress", "none", "true"},
            {"TotalSize throws", "none", "true"},
            {"Progress throws", "none", "true"},
            {"7z, no password callback", "none", "true"},
            {"unknown name encoding", "none", "true"},
        },
        {
            {.name = "encrypted listing, wrong then right answer",
             .archive = "hidden.7z",
             .answers = {L"wrong", L"secret"},
             .trace = "password(true,shown) password(true,wrong)",
             .result = "true"},
        });
    facade_tests::runTable(
        rows,
        [&](Host& host, const Row& row) {
            answer = false;
            answer =
                host.facade.loopCheckHeadPassword(host.w(row.archive), facade_tests::detected(host, row), L"shown");
        },
        [&](Host&, const Row&) { return answer ? "true" : "false"; });
}

}  // namespace
