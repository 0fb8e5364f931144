// A failure that a host callback throws reaches the Exception callback with the archive's
// path, in every member that reports exceptions of any kind.
#include "facade_support.h"

#include <fstream>
#include <stdexcept>

namespace {

using facade_tests::Host;
using facade_tests::Row;

// The output folder already holds a.txt, so the Overwrite callback is asked; it throws.
void throwFromOverwrite(Host& host) {
    std::filesystem::create_directories(host.path("out"));
    std::ofstream(host.path("out/a.txt")) << "old";
    host.facade.SetOverwriteCallback([&host](const std::wstring&, const std::wstring&) -> OverwriteAnswer {
        host.recorder.calls.push_back("overwrite");
        throw std::runtime_error("host failure");
    });
}

// The host's decision about the first entry throws.
void throwFromDecision(Host& host) {
    host.facade.SetFileNameExCallback([&host](const ExtractItemData&) -> std::int32_t {
        host.recorder.calls.push_back("decision");
        throw std::runtime_error("host failure");
    });
}

TEST(FailurePaths, ExtractReportsTheArchive) {
    const std::vector<Row> rows = {
        {"Overwrite throws",
         "plain.7z",
         L"",
         {},
         "total(10) progress* file:docs progress* file:a.txt file:docs\\b.txt progress* overwrite "
         "exception(-1,\"host failure\",~/plain.7z)",
         "a.txt=old docs/ docs/b.txt=bravo",
         false,
         "out",
         throwFromOverwrite},
    };
    facade_tests::runTable(rows, [](Host& host, const Row& row) {
        host.facade.Extract(host.w(row.archive), host.w(row.out));
        return host.tree(row.out);
    });
}

TEST(FailurePaths, ExtractexReportsTheArchive) {
    const std::vector<Row> rows = {
        {"FileNameEx throws",
         "plain.7z",
         L"",
         {},
         "progress* decision exception(-1,\"host failure\",~/plain.7z)",
         "none",
         false,
         "out",
         throwFromDecision},
        {"Overwrite throws",
         "plain.7z",
         L"",
         {},
         "progress* item:docs,dir progress* item:a.txt progress* item:docs\\b.txt progress* overwrite "
         "exception(-1,\"host failure\",~/plain.7z)",
         "a.txt=old docs/",
         false,
         "out",
         throwFromOverwrite},
    };
    facade_tests::runTable(rows, [](Host& host, const Row& row) {
        host.recorder.decisionDefault = 3;  // every entry into the output folder
        host.facade.Extractex(host.w(row.archive), host.w(row.out), host.w("alt"));
        return host.tree(row.out);
    });
}

}  // namespace
