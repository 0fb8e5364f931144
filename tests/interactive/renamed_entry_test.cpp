// The single entry of a .tgz, extracted at once and given the archive's name: whatever name
// its gzip header records, only the file of that final name is ever replaced.
#include "interactive_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Snapshot = std::vector<std::pair<std::string, std::string>>;
using testing::ElementsAre;
using testing::IsEmpty;

// The host's own files in the folder the entry goes to; backup.tar is the one the entry is
// renamed to.
const Snapshot kHostFiles{{"backup.tar", "the host's old tar"},
                          {"notes.txt", "the host's notes"},
                          {"notes:v2.txt", "the host's second notes"},
                          {"notes_v2.txt", "the host's sanitised notes"},
                          {"sub", "<dir>"},
                          {"sub/notes.txt", "the host's nested notes"}};

struct RenameCase {
    const char* title;
    const char* storedName;  // the name in the gzip header, any bytes
    std::int32_t decision;  // 3: the main folder, 1: the other folder
};

class TgzRename : public interactive_test::InteractiveTest {
protected:
    // backup.tgz: a tar compressed by gzip under the header name given.
    std::string makeTgz(const std::string& storedName) {
        const fs::path tar = interactive_test::tarArchive(dir.path(), "inner.tar", {{"inside.txt", "tar content"}});
        const auto made = fixtures::python(R"(
import gzip, sys
with open(sys.argv[2], 'rb') as source, open(sys.argv[3], 'wb') as target:
    with gzip.GzipFile(filename=sys.argv[1], mode='wb', fileobj=target, mtime=0) as packed:
        packed.write(source.read())
)",
                                           {storedName, tar.string(), (dir / "backup.tgz").string()});
        EXPECT_EQ(made.status, 0) << made.output;
        return fixtures::readFile(tar);
    }
};

class RenamedTgzEntry : public TgzRename, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenamedTgzEntry, OnlyTheFinalNameIsReplaced) {
    const RenameCase& c = GetParam();
    const std::string tar = makeTgz(c.storedName);
    const fs::path& chosen = c.decision == 3 ? out : alt;
    const fs::path& other = c.decision == 3 ? alt : out;
    for (const auto& [path, content] : kHostFiles) {
        if (content != "<dir>") {
            fixtures::writeFile(chosen / path, content);
        }
    }
    s.recorder.decisionDefault = c.decision;
    extract(dir / "backup.tgz");

    EXPECT_THAT(events(), ElementsAre("item(backup.tar)", "done(false)"));
    Snapshot expected = kHostFiles;
    expected.front().second = tar;
    // Nothing else: no hidden folder stays behind either.
    EXPECT_EQ(fixtures::snapshot(chosen), expected);
    EXPECT_THAT(fixtures::snapshot(other), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(HeaderNames, RenamedTgzEntry,
                         testing::Values(RenameCase{"NestedIntoOutDir", "sub/notes.txt", 3},
                                         RenameCase{"NestedIntoAltDir", "sub/notes.txt", 1},
                                         RenameCase{"ForbiddenCharacterIntoOutDir", "notes:v2.txt", 3},
                                         RenameCase{"ForbiddenCharacterIntoAltDir", "notes:v2.txt", 1},
                                         RenameCase{"PlainNameIntoOutDir", "notes.txt", 3},
                                         RenameCase{"TheFinalNameItself", "backup.tar", 3},
                                         RenameCase{"ClimbingName", "../../notes.txt", 3}),
                         [](const auto& row) { return row.param.title; });

// A folder in the way of the final name: reported, and nothing of the host's changes.
TEST_F(TgzRename, FolderAtTheFinalNameIsReported) {
    makeTgz("notes.txt");
    fixtures::writeFile(out / "notes.txt", "the host's notes");
    fixtures::writeFile(out / "backup.tar" / "kept.txt", "kept");
    s.recorder.decisionDefault = 3;
    extract(dir / "backup.tgz");

    const auto reports = s.recorder.only("exception(");
    ASSERT_EQ(reports.size(), 1U) << testing::PrintToString(s.recorder.calls);
    EXPECT_TRUE(reports.front().ends_with("," + (dir / "backup.tgz").string() + ")")) << reports.front();
    EXPECT_EQ(fixtures::snapshot(out),
              (Snapshot{{"backup.tar", "<dir>"}, {"backup.tar/kept.txt", "kept"}, {"notes.txt", "the host's notes"}}));
}

}  // namespace
