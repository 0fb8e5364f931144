// Where an entry was made decides what its name is: a zip made on Unix keeps its bytes as a tar
// does, and "\" separates folders only in names made on DOS or Windows.
#include "bit7z/bitarchiveeditor.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitfilecompressor.hpp"
#include "bit7z_names.h"
#include "bit7z_support.h"
#include "fixtures/legacy_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::engine;
using bit7ztest::namesOf;

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The names of the files under folder, as bytes.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    return sorted(names);
}

std::vector<std::string> extractedNames(const fs::path& archive, const fs::path& out) {
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Auto);
    extractor.extract(archive.wstring(), fixtures::wide(out.string()));
    return filesUnder(out);
}

// Our own zip, the engine's `7z a` and Info-ZIP's `zip` of file names that are not UTF-8.
TEST(NameOrigin, ZipsMadeOnUnixKeepTheirBytes) {
    fixtures::TempDir dir;
    const std::vector<std::string> names = sorted({"bad\xffname.txt", "lat\xe9\xe8.txt", "cont\x80.txt"});
    for (const std::string& name : names) {
        fixtures::writeFile(dir / "src" / name, "x");
    }
    std::vector<std::wstring> files;
    for (const std::string& name : names) {
        files.push_back(fixtures::wide((dir / "src" / name).string()));
    }
    bit7z::BitFileCompressor(engine(), bit7z::BitFormat::Zip).compressFiles(files, (dir / "ours.zip").wstring());
    std::vector<std::string> zipArgs{"zip", "-q", (dir / "info.zip").string()};
    std::vector<std::string> sevenZipArgs{"a", "-bso0", (dir / "seven.zip").string()};
    zipArgs.insert(zipArgs.end(), names.begin(), names.end());
    sevenZipArgs.insert(sevenZipArgs.end(), names.begin(), names.end());
    bit7ztest::mustRun(zipArgs, dir / "src");
    ASSERT_EQ(fixtures::sevenZip(sevenZipArgs, dir / "src").status, 0);
    for (const char* archive : {"ours.zip", "info.zip", "seven.zip"}) {
        SCOPED_TRACE(archive);
        std::wstring used;
        EXPECT_EQ(sorted(namesOf(dir / archive, {}, &used)), names);
        EXPECT_EQ(used, L"UTF-8");
        EXPECT_EQ(extractedNames(dir / archive, dir / "out" / archive), names);
    }
    // The host's encoding still decodes them.
    EXPECT_EQ(sorted(namesOf(dir / "ours.zip", L"CP1252")), sorted({"badÿname.txt", "latéè.txt", "cont€.txt"}));
}

// "a\b.txt" from GNU tar, and from our own 7z, zip and tar of such files: one file each, and a
// file "report" beside "report\2024.txt" is not lost to a folder of that name.
TEST(NameOrigin, BackslashIsACharacterOfNamesMadeOnUnix) {
    fixtures::TempDir dir;
    const std::vector<std::string> names = sorted({"a\\b.txt", "report", "report\\2024.txt"});
    std::vector<std::wstring> files;
    for (const std::string& name : names) {
        fixtures::writeFile(dir / "src" / name, name);
        files.push_back(fixtures::wide((dir / "src" / name).string()));
    }
    // GNU tar reads "\\" on its command line as an escape unless told not to.
    std::vector<std::string> tarArgs{"tar", "--no-unquote", "-cf", (dir / "gnu.tar").string()};
    tarArgs.insert(tarArgs.end(), names.begin(), names.end());
    bit7ztest::mustRun(tarArgs, dir / "src");
    bit7z::BitFileCompressor(engine(), bit7z::BitFormat::SevenZip).compressFiles(files, (dir / "ours.7z").wstring());
    bit7z::BitFileCompressor(engine(), bit7z::BitFormat::Zip).compressFiles(files, (dir / "ours.zip").wstring());
    bit7z::BitFileCompressor(engine(), bit7z::BitFormat::Tar).compressFiles(files, (dir / "ours.tar").wstring());
    for (const char* archive : {"gnu.tar", "ours.7z", "ours.zip", "ours.tar"}) {
        SCOPED_TRACE(archive);
        const fs::path out = dir / "out" / archive;
        EXPECT_EQ(extractedNames(dir / archive, out), names);
        EXPECT_EQ(fixtures::readFile(out / "report"), "report");
        const bit7z::BitArchiveReader reader(engine(), (dir / archive).wstring(), bit7z::BitFormat::Auto);
        std::vector<std::wstring> paths;
        for (const bit7z::BitArchiveItem& item : reader.archive().items()) {
            paths.push_back(item.path());
        }
        std::sort(paths.begin(), paths.end());
        EXPECT_EQ(paths, (std::vector<std::wstring>{L"a\uF05Cb.txt", L"report", L"report\uF05C2024.txt"}));
    }
}

// A zip made by an old Windows tool with "docs\f1.txt": the file lands in docs/, is listed
// there, and goes with the folder when docs is deleted.
TEST(NameOrigin, BackslashSeparatesInZipsMadeOnWindows) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "w.zip", {"docs/", "docs\\f1.txt", "top.txt"}, "ascii");
    EXPECT_EQ(extractedNames(dir / "w.zip", dir / "out"), (std::vector<std::string>{"docs/f1.txt", "top.txt"}));
    EXPECT_EQ(namesOf(dir / "w.zip"), (std::vector<std::string>{"docs", "docs/f1.txt", "top.txt"}));
    bit7z::BitArchiveEditor(engine(), bit7z::BitFormat::Zip).deleteItems((dir / "w.zip").wstring(), {0});
    EXPECT_EQ(namesOf(dir / "w.zip"), (std::vector<std::string>{"top.txt"}));
}

}  // namespace
