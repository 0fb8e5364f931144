// Sets whose further volumes the engine's Split handler names from the first one, as GNU split
// writes them (xaa, xab ...; with -d x00, x01 ...): the first volume opens as the whole set,
// as in the engine's own tool, and the open callback hands out files of the archive's folder
// only.
#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/archive/opencallback.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::mustRun;

// Collects the tool's paths with backslashes, to match what readerPaths returns. Sets make the
// comparison independent of the order in which items are listed.
std::set<std::string> toolPaths(const fs::path& archive) {
    std::set<std::string> paths;
    for (const bit7ztest::ToolItem& item : bit7ztest::toolListing(archive)) {
        std::string path = item.at("Path");
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
        paths.insert(path);
    }
    return paths;
}

std::set<std::string> readerPaths(const bit7z::BitArchiveReader& reader) {
    std::set<std::string> paths;
    for (const bit7z::BitArchiveItem& item : reader.items()) {
        paths.insert(fixtures::narrow(item.path()));
    }
    return paths;
}

// Makes an archive of the source tree with the engine's tool or a standard tool.
fs::path makeArchive(const fixtures::TempDir& dir, const fs::path& source, const std::string& tool) {
    // All three archives hold their data uncompressed (tar by nature, zip through -0, 7z through
    // -mx=0), so the size follows that of the source tree and splitting yields several pieces. A
    // tool name other than tar or zip means 7z.
    if (tool == "tar") {
        mustRun({"tar", "cf", (dir / "archive.tar").string(), "."}, source);
        return dir / "archive.tar";
    }
    if (tool == "zip") {
        mustRun({"zip", "-qr0", (dir / "archive.zip").string(), "."}, source);
        return dir / "archive.zip";
    }
    EXPECT_EQ(fixtures::sevenZip({"a", "-t7z", "-mx=0", (dir / "archive.7z").string(), "."}, source).status, 0);
    return dir / "archive.7z";
}

// One way of splitting: tool picks the archive type, splitOptions and prefix go to split, and
// first must be the prefix plus the first suffix that those options produce, as in "set.zip." with
// "00" under -d.
struct NamedSetCase {
    const char* name;
    const char* tool;
    const bit7z::BitInFormat* format;  // as detection by signature gives it
    std::vector<std::string> splitOptions;
    const char* prefix;  // of the pieces
    const char* first;
};

// Pieces small enough that the first holds only the start of the listing.
const NamedSetCase kCases[] = {
    {"tar, pieces set.tar.aa ...", "tar", &bit7z::BitFormat::Tar, {"-b", "20k"}, "set.tar.", "set.tar.aa"},
    {"7z, pieces named without a dot",
     "7z",
     &bit7z::BitFormat::SevenZip,
     {"-b", "20k"},
     "splitted_7z_",
     "splitted_7z_aa"},
    {"zip, pieces set.zip.00, set.zip.01 ... (split -d)",
     "zip",
     &bit7z::BitFormat::Zip,
     {"-d", "-b", "20k"},
     "set.zip.",
     "set.zip.00"},
};

// Builds a split set in its own folder and owns the temporary folder that holds it. The order of
// the members matters: source and folder are initialised from dir, so dir must stay first.
struct NamedSet {
    fixtures::TempDir dir;
    fs::path source = bit7ztest::makeSourceTree(dir);
    fs::path folder = dir / "set";

    explicit NamedSet(const NamedSetCase& c) {
        const fs::path archive = makeArchive(dir, source, c.tool);
        fs::create_directories(folder);
        std::vector<std::string> split{"split"};
        split.insert(split.end(), c.splitOptions.begin(), c.splitOptions.end());
        split.push_back(archive.string());
        split.push_back(c.prefix);
        // split runs inside the folder and writes its pieces there under the prefix alone. The
        // archive's own path must be absolute, as the working folder is a different one.
        mustRun(split, folder);
        // With the whole archive gone, a reader can get the content only from the pieces.
        fs::remove(archive);
    }
    std::size_t pieces() const {
        // Counts every entry of the folder, which holds nothing but what split wrote.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST(NamedVolumes, TheFirstPieceOpensAsTheWholeSet) {
    for (const NamedSetCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const NamedSet set(c);
        // Three pieces at least, so that opening the set takes more than finding one neighbour of
        // the first piece.
        ASSERT_GE(set.pieces(), 3u);
        const fs::path first = set.folder / c.first;
        const std::set<std::string> expected = toolPaths(first);
        // Each set is opened twice, with its format named and with Auto, and both must report the
        // format of the joined content and not that of the Split handler.
        for (const bit7z::BitInFormat* format : {c.format, &bit7z::BitFormat::Auto}) {
            const bit7z::BitArchiveReader reader(bit7ztest::engine(), fixtures::wide(first.string()), *format);
            EXPECT_EQ(reader.detectedFormat(), *c.format);
            EXPECT_EQ(readerPaths(reader), expected);
            EXPECT_EQ(reader.filesCount(), 6u);

            const bit7z::BitExtractor extractor(bit7ztest::engine(), *format);
            // The format's value goes into the folder name, so the second round does not extract
            // over the first one's files.
            const fs::path out = set.dir / ("out" + std::to_string(format->value()));
            extractor.extract(fixtures::wide(first.string()), fixtures::wide(out.string()));
            // The snapshots compare content as well as names, which shows that the pieces were
            // joined in the right order and to the end.
            EXPECT_EQ(fixtures::snapshot(out), fixtures::snapshot(set.source));
        }
    }
}

// A file that is only named like a first piece opens as what it is.
TEST(NamedVolumes, ALoneFirstPieceOpensAsItself) {
    for (const char* name : {"photos.aa", "xaa", "backup.01", "backup.00"}) {
        SCOPED_TRACE(name);
        fixtures::TempDir dir;
        const fs::path source = bit7ztest::makeSourceTree(dir);
        // The complete archive is renamed, so no second piece exists and no copy is left under the
        // usual name. The four names cover letter and digit suffixes, with and without a dot.
        fs::rename(makeArchive(dir, source, "7z"), dir / name);
        const bit7z::BitArchiveReader reader(bit7ztest::engine(), dir.wide(name), bit7z::BitFormat::SevenZip);
        EXPECT_EQ(reader.filesCount(), 6u);
        const bit7z::BitArchiveReader detected(bit7ztest::engine(), dir.wide(name), bit7z::BitFormat::Auto);
        // Auto has to go by the content here, although the name looks like the start of a set.
        EXPECT_EQ(detected.detectedFormat(), bit7z::BitFormat::SevenZip);
    }
}

// Whatever name a handler computes, the callback opens no file outside the archive's folder.
TEST(NamedVolumes, TheOpenCallbackHandsOutSiblingsOnly) {
    using namespace bit7z::engine;
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "set/first", std::string("first"));
    fixtures::writeFile(dir / "set/second", std::string("second"));
    fixtures::writeFile(dir / "set/sub/inner", std::string("inner"));
    fixtures::writeFile(dir / "secret.txt", std::string("secret"));
    fs::create_directories(dir / "set/folder");
    const bit7z::BitExtractor handler(bit7ztest::engine(), bit7z::BitFormat::Split);
    bit7z::archive::CallbackScope scope(handler);
    const ComPtr<bit7z::archive::OpenCallback> callback =
        makeComObject<bit7z::archive::OpenCallback>(scope, dir.wide("set/first"));

    ComPtr<IInStream> stream;
    ASSERT_EQ(callback->GetStream(L"second", stream.put()), S_OK);
    ASSERT_TRUE(stream);
    char data[16];
    std::uint32_t got = 0;
    ASSERT_EQ(stream->Read(data, sizeof(data), &got), S_OK);
    EXPECT_EQ(std::string(data, got), "second");

    const std::string outside = (dir / "secret.txt").string();
    const std::vector<std::wstring> refusedNames{
        L"../secret.txt", L"sub/inner", L"./second", fixtures::wide(outside), L"..", L".", L"", L"folder", L"missing"};
    for (const std::wstring& name : refusedNames) {
        SCOPED_TRACE(fixtures::narrow(name));
        ComPtr<IInStream> refused;
        EXPECT_EQ(callback->GetStream(name.c_str(), refused.put()), S_FALSE);
        EXPECT_FALSE(refused);
    }
    scope.rethrowError();
}

}  // namespace
