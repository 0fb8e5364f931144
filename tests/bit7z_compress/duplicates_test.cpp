// Inputs that would give two entries of one name are refused before anything is written, as
// the engine's own tool refuses them ("Duplicate filename on disk"): extracted, one entry
// would take the other's place.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;
using bit7z::BitFileCompressor;

struct DuplicateCase {
    const char* name;
    const char* entry;  // the name both inputs would give
    std::function<void(const BitFileCompressor&, const fixtures::TempDir&, const std::wstring&)> run;
};

class Duplicates : public testing::TestWithParam<DuplicateCase> {};

void makeInputs(const fixtures::TempDir& dir) {
    fixtures::writeFile(dir / "a/x.txt", "from a");
    fixtures::writeFile(dir / "b/x.txt", "from b");
    fixtures::writeFile(dir / "a/d/y.txt", "a's y");
    fixtures::writeFile(dir / "b/d/y.txt", "b's y");
    fixtures::writeFile(dir / "c/d", "a file named d");
}

TEST_P(Duplicates, AreRefusedNamingTheEntryAndNothingIsWritten) {
    const DuplicateCase& param = GetParam();
    fixtures::TempDir dir;
    makeInputs(dir);
    for (const auto* format : {&BitFormat::SevenZip, &BitFormat::Zip, &BitFormat::Tar}) {
        const BitFileCompressor compressor(library(), *format);
        const auto archive = dir / ("out" + fixtures::narrow(format->extension()));
        const std::string message = failureOf([&] { param.run(compressor, dir, archive.wstring()); });
        EXPECT_EQ(message.rfind("Duplicate filename on disk: \"" + std::string(param.entry) + "\"", 0), 0u) << message;
        EXPECT_FALSE(fixtures::fs::exists(archive)) << message;
    }
}

const DuplicateCase kCases[] = {
    {"SameFileNameInTwoFolders", "x.txt",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compress({dir.wide("a/x.txt"), dir.wide("b/x.txt")}, archive);
     }},
    {"SameFileTwice", "x.txt",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compress({dir.wide("a/x.txt"), dir.wide("a/./x.txt")}, archive);
     }},
    // The folders' own entries collide before anything under them does.
    {"FoldersOfOneName", "d",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compress({dir.wide("a/d"), dir.wide("b/d/")}, archive);
     }},
    {"FolderAndFileOfOneName", "d",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compress({dir.wide("a/d"), dir.wide("c/d")}, archive);
     }},
    // Two folders' contents put at the top of the archive.
    {"ContentsOfTwoFolders", "d",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compress({(dir / "a/.").wstring(), (dir / "b/.").wstring()}, archive);
     }},
    {"FileList", "x.txt",
     [](const BitFileCompressor& compressor, const fixtures::TempDir& dir, const std::wstring& archive) {
         compressor.compressFiles({dir.wide("a/x.txt"), dir.wide("b/x.txt")}, archive);
     }},
};

INSTANTIATE_TEST_SUITE_P(Inputs, Duplicates, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Refused before the old archive is opened: an update leaves it byte for byte as it was.
TEST(Duplicates, LeaveAnExistingArchiveAsItWas) {
    fixtures::TempDir dir;
    makeInputs(dir);
    const BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.compress({dir.wide("c/d")}, dir.wide("old.7z"));
    const auto before = fixtures::readBytes(dir / "old.7z");
    const std::string message = failureOf([&] {
        compressor.compress({dir.wide("a/x.txt"), dir.wide("b/x.txt")}, dir.wide("old.7z"));
    });
    EXPECT_NE(message.find("\"x.txt\""), std::string::npos) << message;
    EXPECT_EQ(fixtures::readBytes(dir / "old.7z"), before);
}

// Names compare exactly, as the file system and the engine's tool on Linux compare them.
TEST(Duplicates, NamesThatDifferInCaseOnlyAreTwoEntries) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a/x.txt", "lower");
    fixtures::writeFile(dir / "b/X.TXT", "upper");
    BitFileCompressor(library(), BitFormat::SevenZip)
        .compress({dir.wide("a/x.txt"), dir.wide("b/X.TXT")}, dir.wide("case.7z"));
    EXPECT_EQ(toolExtract(dir / "case.7z", dir / "out"),
              (std::vector<std::pair<std::string, std::string>>{{"X.TXT", "upper"}, {"x.txt", "lower"}}));
}

}  // namespace

namespace {

// A tar that holds a name twice (tar -r appends a copy): an update replaces every copy, so the
// new data is what every extractor gives.
TEST(Duplicates, AnUpdateReplacesEveryCopyOfAName) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/note.txt", "first");
    fixtures::writeFile(dir / "src/other.txt", "other");
    ASSERT_EQ(fixtures::run({"tar", "-cf", (dir / "a.tar").string(), "note.txt", "other.txt"}, dir / "src").status, 0);
    fixtures::writeFile(dir / "src/note.txt", "second");
    ASSERT_EQ(fixtures::run({"tar", "-rf", (dir / "a.tar").string(), "note.txt"}, dir / "src").status, 0);
    fixtures::writeFile(dir / "src/note.txt", "newest");

    BitFileCompressor compressor(library(), BitFormat::Tar);
    compressor.setUpdateMode(bit7z::UpdateMode::Update);
    compressor.compress({dir.wide("src/note.txt")}, dir.wide("a.tar"));
    std::vector<std::string> paths = listPaths(dir / "a.tar");
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"note.txt", "other.txt"}));
    EXPECT_EQ(toolExtract(dir / "a.tar", dir / "tool"),
              (std::vector<std::pair<std::string, std::string>>{{"note.txt", "newest"}, {"other.txt", "other"}}));
    ASSERT_EQ(fixtures::run({"tar", "-xf", (dir / "a.tar").string()}, dir / "tool").status, 0);
    EXPECT_EQ(fixtures::readFile(dir / "tool/note.txt"), "newest");
}

}  // namespace
