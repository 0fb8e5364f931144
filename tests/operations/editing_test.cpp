// With tarballs read as their tar, both edits refuse an archive of one stream that holds a tar,
// before any refusal of the stream's own format; one that holds a plain file is edited as before.
#include "fixtures/fixtures.h"
#include "handle/FileBit7zHandle.h"
#include "operations/editing.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTarRefusal = "Cannot edit the archive: a tar inside a compressed stream is not edited";
constexpr const char* kOneEntry = "Cannot delete items: an archive of one entry cannot lose it";

struct Given {
    const char* archive;
    const char* type;  // 7z's -t of the outer stream
    const char* content;  // the file the stream holds
    const char* renamed;  // what the rename reports; empty: it succeeds
    const char* deleted;
};

void PrintTo(const Given& given, std::ostream* os) { *os << given.archive; }

class TarballEdits : public testing::TestWithParam<Given> {};

TEST_P(TarballEdits, RefusedAlike) {
    const Given& c = GetParam();
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", "alpha");
    ASSERT_EQ(fixtures::sevenZip({"a", "-ttar", "plain.tar", "a.txt"}, dir.path()).status, 0);
    ASSERT_EQ(fixtures::sevenZip({"a", std::string("-t") + c.type, c.archive, c.content}, dir.path()).status, 0);
    const fs::path archive = dir / c.archive;

    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "delete");
        const std::string before = fixtures::readFile(archive);
        FileBit7zHandle session;
        session.tarballs = true;
        std::vector<std::string> reports;
        session.exceptionCallback = [&reports](std::int32_t, const std::wstring& text, const std::wstring&) {
            reports.push_back(fixtures::narrow(text));
        };
        const std::string expected = rename ? c.renamed : c.deleted;
        const bool done = rename ? arcbridge::operations::renameItem(session, archive.wstring(), 0, L"b.txt")
                                 : arcbridge::operations::deleteItems(session, archive.wstring(), {0});
        EXPECT_EQ(done, expected.empty());
        EXPECT_EQ(reports, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
        if (!done) {
            EXPECT_EQ(fixtures::readFile(archive), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, TarballEdits,
                         testing::Values(Given{"plain.tar.gz", "gzip", "plain.tar", kTarRefusal, kTarRefusal},
                                         Given{"plain.tar.xz", "xz", "plain.tar", kTarRefusal, kTarRefusal},
                                         Given{"note.gz", "gzip", "a.txt", "", kOneEntry}),
                         [](const testing::TestParamInfo<Given>& row) {
                             std::string name = row.param.archive;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
