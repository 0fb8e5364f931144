// The interactive extraction: one decision per entry, then the batches.
#include "facade_support.h"

namespace {

namespace fs = std::filesystem;
using facade_tests::Host;
using facade_tests::Row;

TEST(InteractiveExtraction, Table) {
    const std::vector<Row> rows = facade_tests::rowsOf(
        {
            {"7z", "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"7z, stored password", "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"7z, password asked",
             "progress* item:docs,dir progress* item:a.txt password(false,) progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"7z, wrong stored password",
             "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* exception(1,\"Failed "
             "to extract the archive\",~/locked.7z)",
             "in=7 out:docs/ alt:none"},
            {"7z, wrong password asked",
             "progress* item:docs,dir progress* item:a.txt password(false,) progress* password(false,wrong) progress* "
             "exception(1,\"no handle\",~/locked.7z)",
             "in=7 out:empty alt:none"},
            {"7z, no password given",
             "progress* item:docs,dir progress* item:a.txt password(false,) progress* exception(1,\"no "
             "handle\",~/locked.7z)",
             "in=7 out:empty alt:none"},
            {"encrypted listing, stored password",
             "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"encrypted listing, password asked",
             "password(true,) progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"encrypted listing, wrong password", "exception(1,\"Failed to open the archive\",~/hidden.7z)",
             "in=7 out:none alt:none"},
            {"encrypted listing, no password given", "password(true,) exception(1,\"no handle\",~/hidden.7z)",
             "in=7 out:none alt:none"},
            {"damaged",
             "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* exception(5,\"Failed "
             "to extract the archive: data error in a.txt\",~/damaged.7z)",
             "in=7 out:docs/ alt:none"},
            {"missing", "exception(2,\"Failed to open the archive\",~/missing.7z)", "in=7 out:none alt:none"},
            {"not an archive", "exception(-2,\"没有支持的解压的格式\",~/notes.txt)", "in=- out:none alt:none"},
            {"split set from its first volume",
             "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* item:noise.bin "
             "progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo noise.bin=3000 bytes alt:none"},
            {"zip", "progress* item:a.txt progress* item:docs,dir progress* item:docs\\b.txt progress*",
             "in=1 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"gzip", "progress* item:a.txt progress*", "in=239 out:a.txt=alpha alt:none"},
            {"bzip2", "total(42) progress* file:one", "in=- out:one=alpha alt:none"},
            {"tar", "progress* item:a.txt progress* item:docs,dir progress* item:docs\\b.txt progress*",
             "in=238 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"tar.gz as one stream", "progress* item:plain.tar progress*", "in=239 out:plain.tar=10240 bytes alt:none"},
            {"tar.gz as a tarball", "progress* item:a.txt progress* item:docs,dir progress* item:docs\\b.txt progress*",
             "in=239 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            {"dmg", "total(5) progress* file:a.txt progress*", "in=218 out:a.txt=alpha alt:none"},
            {"stopped by Progress", "progress*", "in=7 out:none alt:none"},
            // TotalSize is not called here.
            {"TotalSize throws", "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress*",
             "in=7 out:a.txt=alpha docs/ docs/b.txt=bravo alt:none"},
            // changes: the path, empty for a std::exception until failures carried the archive's path
            {"Progress throws", "progress* exception(-1,\"host failure\",~/plain.7z)", "in=7 out:none alt:none"},
            {"7z, no password callback",
             "progress* item:docs,dir progress* item:a.txt progress* exception(1,\"no handle\",~/locked.7z)",
             "in=7 out:empty alt:none"},
            {"unknown name encoding", "exception(22,\"Unknown name encoding: NO-SUCH-ENCODING\",~/plain.zip)",
             "in=1 out:none alt:none"},
            {"existing file, no question", "progress* item:a.txt progress*", "in=7 out:a.txt=alpha alt:none"},
            {"existing file, Skip", "progress* item:a.txt progress* overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 out:a.txt=old alt:none"},
            {"existing file, Rename", "progress* item:a.txt progress* overwrite(a.txt,~/out/a.txt) progress*",
             "in=7 out:a (1).txt=alpha a.txt=old alt:none"},
            {"existing file, Cancel",
             "progress* item:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(125,\"Failed to extract the "
             "archive\",~/single.7z)",
             "in=7 out:a.txt=old alt:none"},
            // changes: the path, empty for a throwing overwrite question until failures carried the archive's path
            {"overwrite question throws",
             "progress* item:a.txt progress* overwrite(a.txt,~/out/a.txt) exception(-1,\"host failure\",~/single.7z)",
             "in=7 out:a.txt=old alt:none"},
        },
        {
            {.name = "7z, everything skipped",
             .archive = "plain.7z",
             .setup =
                 [](Host& host) {
                     host.recorder.decisions = {0, 0, 0};
                 },
             .trace = "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt",
             .result = "in=7 out:none alt:none"},
            {.name = "7z, everything to the other folder",
             .archive = "plain.7z",
             .setup = [](Host& host) { host.recorder.decisionDefault = 1; },
             .trace = "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* done:false",
             .result = "in=7 out:none alt:a.txt=alpha docs/ docs/b.txt=bravo"},
            {.name = "7z, a last batch of its own",
             .archive = "plain.7z",
             .setup =
                 [](Host& host) {
                     host.recorder.decisions = {2, 3, 1};
                 },
             .trace = "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* done:false "
                      "progress* done:true",
             .result = "in=7 out:a.txt=alpha alt:docs/ docs/b.txt=bravo"},
            {.name = "output folders are files",
             .archive = "plain.7z",
             .out = "outfile",
             .trace = "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt exception(20,\"Failed "
                      "to create the output folder\",~/plain.7z)",
             .result = "in=7 out:file=a file, not a folder alt:none"},
        });
    facade_tests::runTable(
        rows,
        [](Host& host, const Row& row) {
            // Everything not decided otherwise goes to the main folder.
            if (host.recorder.decisionDefault == 0) {
                host.recorder.decisionDefault = 3;
            }
            host.facade.Extractex(host.w(row.archive), host.w(row.out), host.w(row.out) + L"-alt");
        },
        [](Host& host, const Row& row) {
            return facade_tests::inFormat(host) + " out:" + host.tree(row.out) +
                   " alt:" + host.tree(std::string(row.out) + "-alt");
        });
}

}  // namespace
