// First volumes, format detection, the unsupported-format report and the default output
// folder, as every extraction runs them.
#include "extract/extract_support.h"
#include "handle/FileBit7zHandle.h"

#include <sstream>

namespace extract_test {
namespace {

using fixtures::readFile;
using fixtures::writeFile;

class PreflightTest : public ExtractTest {
protected:
    // The plain detection, as the map form runs it on an archive of one file.
    void expectPlainDetection(const fs::path& archive, const bit7z::BitInFormat& expected) {
        std::map<std::wstring, std::vector<unsigned char>> map;
        delegate.Extract(w(archive), map);
        ASSERT_NE(delegate.getInFormat(), nullptr);
        EXPECT_EQ(*delegate.getInFormat(), expected);
        EXPECT_EQ(map.size(), 1u);
    }
};

TEST_F(PreflightTest, FirstVolumeRules) {
    struct Case {
        std::vector<std::string> existing;
        std::string given;
        std::string expected;  // "" when the path is kept as it is
    };
    const std::vector<Case> cases = {
        {{"set.7z.001"}, "set.7z.003", "set.7z.001"},
        {{}, "set.7z.003", ""},
        {{}, "set.7z.001", "set.7z.001"},  // returned whether or not it exists
        {{}, "set.7z.OO1", ""},  // not digits: no split extension
        {{"set.7z.001"}, "set.7z.0001", "set.7z.001"},
        {{"set.001"}, "set.split", "set.001"},
        {{"set.7z.001"}, "set.7z", ""},
        {{"x.001"}, "x.", "x.001"},  // the empty extension counts as digits
    };
    for (const Case& c : cases) {
        fixtures::TempDir folder;
        for (const auto& name : c.existing) {
            writeFile(folder / name, "volume");
        }
        const std::wstring expected = c.expected.empty() ? L"" : folder.wide(c.expected);
        EXPECT_EQ(FileBit7zHandle::FindFirstVolume(folder.wide(c.given)), expected) << c.given;
    }
}

TEST_F(PreflightTest, FileExtensionIsTheFileNamePartsOnly) {
    EXPECT_EQ(FileBit7zHandle::FileExtension(L"/a/b.tar.gz"), L"gz");
    EXPECT_EQ(FileBit7zHandle::FileExtension(L"/a/README"), L"");
    EXPECT_EQ(FileBit7zHandle::FileExtension(L"/a.d/README"), L"");
    EXPECT_EQ(FileBit7zHandle::FileExtension(L"/a/x."), L"");
}

// Volumes made by the engine's tool and by our own compressor, extracted from a later volume.
TEST_F(PreflightTest, SplitSetsExtractFromAnyVolume) {
    const Entries files = {{"big.bin", fixtures::randomData(150000)}, {"note.txt", "split"}};
    const fs::path toolSet = sevenZipArchive("tool.7z", files, {"-v50k", "-mx0"});
    ASSERT_TRUE(fs::exists(dir / "tool.7z.003"));

    for (const auto& [path, content] : files) {
        writeFile(dir / "own" / path, content);
    }
    delegate.setVolumeSize(50000);
    delegate.Compress(std::vector<std::wstring>{w(dir / "own/big.bin"), w(dir / "own/note.txt")}, w(dir / "own.7z"),
                      BitOutFormat::SevenZip);
    ASSERT_TRUE(fs::exists(dir / "own.7z.003")) << testing::PrintToString(recorder.calls);
    delegate.clearParam();

    for (const std::string volume : {"tool.7z.002", "own.7z.003"}) {
        const fs::path out = dir / ("out-" + volume);
        recorder.calls.clear();
        delegate.Extract(w(dir / volume), w(out));
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(fixtures::snapshot(out), files) << volume;
    }
}

TEST_F(PreflightTest, FailuresOfALaterVolumeNameTheFirstVolume) {
    sevenZipArchive("set.7z", {{"big.bin", fixtures::randomData(150000)}}, {"-v50k", "-mx0"});
    fs::remove(dir / "set.7z.003");  // the set is incomplete
    const fs::path first = dir / "set.7z.001";

    delegate.Extract(w(dir / "set.7z.002"), w(dir / "out"));
    std::vector<unsigned char> buffer{1, 2};
    delegate.Extract(w(dir / "set.7z.002"), buffer, 0);

    const auto reports = recorder.only("exception(");
    ASSERT_EQ(reports.size(), 2u) << testing::PrintToString(recorder.calls);
    for (const auto& report : reports) {
        EXPECT_TRUE(report.ends_with("," + first.string() + ")")) << report;
    }
    EXPECT_EQ(buffer, (std::vector<unsigned char>{1, 2}));
}

// Every extraction reports an unrecognised file the same way, with nothing else before it.
TEST_F(PreflightTest, UnrecognisedFileIsReportedOnceByEveryOperation) {
    const fs::path file = dir / "x.rar";  // "rar" has no extension entry
    writeFile(file, fixtures::randomData(4096, 7));
    const fs::path out = dir / "out";
    std::vector<unsigned char> buffer{9};
    std::ostringstream stream;
    std::map<std::wstring, std::vector<unsigned char>> map;

    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"Extract", [&] { delegate.Extract(w(file), w(out)); }},
        {"Extract to buffer", [&] { delegate.Extract(w(file), buffer, 0); }},
        {"Extract to stream", [&] { delegate.Extract(w(file), stream, 0); }},
        {"Extract to map", [&] { delegate.Extract(w(file), map); }},
        {"ExtractMatching to folder",
         [&] { delegate.ExtractMatching(w(file), L"*", w(out), bit7z::FilterPolicy::Include); }},
        {"ExtractMatching to buffer",
         [&] { delegate.ExtractMatching(w(file), L"*", buffer, bit7z::FilterPolicy::Include); }},
        {"ExtractItems", [&] { delegate.ExtractItems(w(file), {0}, w(out)); }},
    };
    for (const auto& [name, operation] : operations) {
        recorder.calls.clear();
        operation();
        EXPECT_EQ(recorder.calls, std::vector<std::string>{exception(-2, unsupported, file)}) << name;
        EXPECT_EQ(delegate.getInFormat(), nullptr) << name;
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(buffer, std::vector<unsigned char>{9});
    EXPECT_TRUE(stream.str().empty());
    EXPECT_TRUE(map.empty());
}

// A name ending in .dmg decides the whole-archive detection whatever the file holds; the
// plain detection looks at the content.
TEST_F(PreflightTest, DmgNameDecidesOnlyTheWholeArchiveDetection) {
    const fs::path seven = sevenZipArchive("inner.7z", {{"a.txt", "alpha"}});
    const fs::path disguised = dir / "x.dmg";
    fs::copy_file(seven, disguised);

    delegate.Extract(w(disguised), w(dir / "out"));
    ASSERT_NE(delegate.getInFormat(), nullptr);
    EXPECT_EQ(*delegate.getInFormat(), bit7z::BitFormat::Dmg);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{exception(-1, stagedFailure, disguised)});
    EXPECT_FALSE(fs::exists(dir / "out/a.txt"));

    expectPlainDetection(disguised, bit7z::BitFormat::SevenZip);
}

// The other names that decide the whole-archive detection without reading the file; a name
// off that list does not outweigh the content.
TEST_F(PreflightTest, NamesThatOutweighTheContent) {
    const fs::path seven = sevenZipArchive("inner.7z", {{"a.txt", "alpha"}});
    const std::vector<std::pair<std::string, const bit7z::BitInFormat*>> cases = {
        {"x.MBR", &bit7z::BitFormat::Mbr},
        {"x.lzma", &bit7z::BitFormat::Lzma},
        {"x.gpt", &bit7z::BitFormat::GPT},
        {"x.zip", &bit7z::BitFormat::SevenZip},
    };
    for (const auto& [name, expected] : cases) {
        fs::copy_file(seven, dir / name);
        delegate.Extract(w(dir / name), w(dir / "out" / name));
        ASSERT_NE(delegate.getInFormat(), nullptr) << name;
        EXPECT_EQ(*delegate.getInFormat(), *expected) << name;
    }
}

TEST_F(PreflightTest, IsoImageOpensWithAutomaticDetection) {
    writeFile(dir / "iso-src/readme.txt", "iso content");
    const fs::path iso = dir / "disc.img";
    const auto made =
        fixtures::run({"genisoimage", "-quiet", "-J", "-r", "-o", iso.string(), (dir / "iso-src").string()});
    ASSERT_EQ(made.status, 0) << made.output;

    delegate.Extract(w(iso), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(readFile(dir / "out/readme.txt"), "iso content");
    ASSERT_NE(delegate.getInFormat(), nullptr);
    EXPECT_EQ(*delegate.getInFormat(), bit7z::BitFormat::Auto);

    expectPlainDetection(iso, bit7z::BitFormat::Iso);
}

TEST_F(PreflightTest, EmptyOutputFolderIsTheDesktop) {
    const fs::path archive = sevenZipArchive("a.7z", {{"a.txt", "alpha"}, {"b.txt", "beta"}});
    delegate.Extract(w(archive), L"");
    EXPECT_EQ(readFile(dir / "desktop/a.txt"), "alpha");

    fs::remove_all(dir / "desktop");
    delegate.ExtractItems(w(archive), {0, 1}, L"");
    EXPECT_EQ(fixtures::snapshot(dir / "desktop"), (Entries{{"a.txt", "alpha"}, {"b.txt", "beta"}}));

    fs::remove_all(dir / "desktop");
    delegate.ExtractMatching(w(archive), L"b.txt", L"", bit7z::FilterPolicy::Include);
    EXPECT_EQ(fixtures::snapshot(dir / "desktop"), (Entries{{"b.txt", "beta"}}));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

// With no folder given and no desktop known there is nowhere to write: each form reports a
// failure and nothing lands in the working folder.
TEST_F(PreflightTest, NoOutputFolderAndNoDesktopWritesNothing) {
    const fs::path archive = sevenZipArchive("a.7z", {{"a.txt", "alpha"}});
    const ScopedEnvironment noHome("HOME", std::nullopt);
    const ScopedEnvironment noDesktop("XDG_DESKTOP_DIR", std::nullopt);
    const fs::path working = dir / "working";
    fs::create_directories(working);
    const fs::path before = fs::current_path();
    fs::current_path(working);
    delegate.Extract(w(archive), L"");
    delegate.ExtractItems(w(archive), {0}, L"");
    delegate.ExtractMatching(w(archive), L"a.txt", L"", bit7z::FilterPolicy::Include);
    fs::current_path(before);
    EXPECT_EQ(recorder.count("exception("), 3u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(working), Entries{});
}

}  // namespace
}  // namespace extract_test
