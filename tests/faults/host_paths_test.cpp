// Paths from the host that cannot name a file: U+0000 (the file system would be given the part
// before it), surrogates and values past U+10FFFF (they have no UTF-8 form). Each is refused where
// it enters the library, with one report or the exception of the form that throws, before
// anything is read, created or removed.
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "faults/faults_support.h"
#include "session/process_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace faults {
namespace {

// Built by count, because a string made from the literal L"\0" would stop at the NUL and be empty.
const std::wstring kNul(1, L'\0');

class HostPaths : public ::testing::Test {
protected:
    // toolArchive removes its source folder, so the directory starts with just docs and small.7z.
    HostPaths() {
        fixtures::writeFile(dir / "docs/keep.txt", "the host's own file");
        archive = toolArchive(dir.path(), "small.7z", {{"a.txt", 300}, {"sub/b.txt", 200}});
    }

    // The folder "docs" followed by a NUL and more: cut at the NUL it would name "docs".
    std::wstring cutToDocs() const { return w(dir / "docs") + kNul + L"tail"; }
    // Names and sizes only, which is enough to notice a file removed, added or cut.
    std::vector<std::pair<std::string, std::uintmax_t>> docs() const { return filesUnder(dir / "docs"); }

    fixtures::TempDir dir;
    fs::path archive;
};

// One way of passing the bad folder to the facade. The run function gets the temporary directory
// too, for the calls that need a second, valid folder beside the refused one.
struct FolderCase {
    const char* name;
    const char* refused;  // the start of the report
    std::function<void(Bit7zDelegate&, const std::wstring& archive, const std::wstring& folder, const fs::path& dir)>
        run;
};

const FolderCase kFolderCases[] = {
    {"Extract", "-1:Invalid output folder: it holds U+0000",
     [](Bit7zDelegate& f, const std::wstring& a, const std::wstring& folder, const fs::path&) {
         f.Extract(a, folder);
     }},
    {"ExtractItems", "-1:Invalid output folder: it holds U+0000",
     [](Bit7zDelegate& f, const std::wstring& a, const std::wstring& folder, const fs::path&) {
         f.ExtractItems(a, {0, 1}, folder);
     }},
    {"ExtractMatching", "-1:Invalid output folder: it holds U+0000",
     [](Bit7zDelegate& f, const std::wstring& a, const std::wstring& folder, const fs::path&) {
         f.ExtractMatching(a, L"*", folder, bit7z::FilterPolicy::Include);
     }},
    {"ExtractexMainFolder", "-1:Invalid output folder: it holds U+0000",
     [](Bit7zDelegate& f, const std::wstring& a, const std::wstring& folder, const fs::path& dir) {
         f.Extractex(a, folder, w(dir / "alt"));
     }},
    {"ExtractexOtherFolder", "-1:Invalid other folder: it holds U+0000",
     [](Bit7zDelegate& f, const std::wstring& a, const std::wstring& folder, const fs::path& dir) {
         f.SetFileNameExCallback([](ExtractItemData) { return 1; });
         // Here the main folder is valid and the other one is refused, so the test can check that
         // main is not created before the other folder has been looked at.
         f.Extractex(a, w(dir / "main"), folder);
     }},
};

// If the path were cut at the NUL, each call would work on the host's own docs folder. A fresh
// Host for each case keeps the count of reports at one.
TEST_F(HostPaths, AnOutputFolderCutByNulLeavesTheHostsFolderAlone) {
    const auto before = docs();
    for (const FolderCase& c : kFolderCases) {
        Host host;
        c.run(host.facade, w(archive), cutToDocs(), dir.path());
        ASSERT_EQ(host.reports.size(), 1U) << c.name << ": " << host.summary();
        // rfind with position 0 matches only at the start, so this compares the beginning of the
        // report and leaves its ending open.
        EXPECT_EQ(host.reports.front().rfind(c.refused, 0), 0U) << c.name << ": " << host.reports.front();
        EXPECT_EQ(docs(), before) << c.name;
        EXPECT_FALSE(fs::exists(dir / "main")) << c.name;
        EXPECT_FALSE(fs::exists(dir / "alt")) << c.name;
    }
}

TEST_F(HostPaths, AnArchivePathCutByNulIsNotOpened) {
    // Cut at the NUL, this path would name the real small.7z and the extraction would succeed; the
    // tail makes sure that the whole string names nothing that exists.
    const std::wstring cut = w(archive) + kNul + L"/nonexistent";
    Host host;
    host.facade.Extract(cut, w(dir / "out"));
    std::map<std::wstring, std::vector<unsigned char>> entries;
    host.facade.Extract(cut, entries);
    std::vector<unsigned char> bytes;
    host.facade.Extract(cut, bytes, 0);
    // The fourth reporting call: it answers false and reports, while CheckFileHeadPassword below
    // throws for the same path. Together with the extractions to folder, map and buffer this makes
    // the four reports.
    EXPECT_FALSE(host.facade.loopCheckHeadPassword(cut, &bit7z::BitFormat::SevenZip, L""));
    ASSERT_EQ(host.reports.size(), 4U) << host.summary();
    for (const auto& report : host.reports) {
        EXPECT_EQ(report, "-1:Invalid archive path: it holds U+0000, which would cut it short");
    }
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(fs::exists(dir / "out"));

    // From here on come the members that throw to their caller instead of reporting, which is why
    // the reports are counted before them.
    EXPECT_THROW(host.facade.GetArchiveSize(cut, BitOutFormat::SevenZip), bit7z::BitException);
    EXPECT_THROW(host.facade.CheckFileHeadPassword(cut, &bit7z::BitFormat::SevenZip, L""), bit7z::BitException);
    CFileManger catalogue(L"ArcBridgeFaults");
    catalogue.setRunState(true);
    EXPECT_THROW(catalogue.Cread(cut, &bit7z::BitFormat::SevenZip, nullptr, 1, L""), bit7z::BitException);
    // The refused read must not leave entries counted in the catalogue.
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 0U);
}

TEST_F(HostPaths, CompressionInputsAndArchivesCutByNulAreRefused) {
    Host host;
    host.facade.Compress(cutToDocs(), w(dir / "new.7z"), BitOutFormat::SevenZip);
    // Cut at the NUL, the target would be new.7z, so the check below that no such file exists
    // covers this call as well as the first.
    host.facade.Compress(w(dir / "docs/keep.txt"), w(dir / "new.7z") + kNul + L"x", BitOutFormat::SevenZip);
    host.facade.compressDirectory(cutToDocs(), w(dir / "new.tar"), BitOutFormat::Tar);
    // One valid input does not save the list: a single bad path refuses the whole call, and no zip
    // is made from the good file.
    host.facade.compressFiles({w(dir / "docs/keep.txt"), cutToDocs()}, w(dir / "new.zip"), BitOutFormat::Zip);
    ASSERT_EQ(host.reports.size(), 4U) << host.summary();
    EXPECT_EQ(host.reports[0], "-1:Invalid input path: it holds U+0000, which would cut it short");
    EXPECT_EQ(host.reports[1], "-1:Invalid archive path: it holds U+0000, which would cut it short");
    for (const char* made : {"new.7z", "new.tar", "new.zip"}) {
        EXPECT_FALSE(fs::exists(dir / made)) << made;
    }
}

TEST_F(HostPaths, AnApplicationFolderCutByNulIsRefusedByBothConstructors) {
    // Cut at the NUL, the name would be "otherapp", the folder of another application. Comparing
    // the name before and after shows that a refused constructor leaves the current one as it was.
    const std::wstring before = appFolderName();
    EXPECT_THROW(Bit7zDelegate(L"otherapp" + kNul + L"mine", Bit7ZHandleType::HandleBit7z), bit7z::BitException);
    EXPECT_THROW(CFileManger(L"otherapp" + kNul + L"mine"), bit7z::BitException);
    EXPECT_EQ(appFolderName(), before);
}

// Code points that are not characters have no UTF-8 form; any other code point, private use
// included, names a file as it is.
TEST_F(HostPaths, OnlyCharactersNameFiles) {
    struct Case {
        wchar_t code;
        const char* report;  // null: the folder is used
    } cases[] = {
        {static_cast<wchar_t>(0xD800), "-1:Invalid output folder: it holds U+D800, which is not a character"},
        {static_cast<wchar_t>(0xDFFF), "-1:Invalid output folder: it holds U+DFFF, which is not a character"},
        {static_cast<wchar_t>(0x110000), "-1:Invalid output folder: it holds U+110000, which is not a character"},
        {static_cast<wchar_t>(0xEF80), nullptr},
        {static_cast<wchar_t>(0x10FFFF), nullptr},
    };
    // The refused cases come first: until the first folder is used nothing may change.
    const auto untouched = filesUnder(dir.path());
    for (const auto& c : cases) {
        Host host;
        const std::wstring folder = w(dir / "out") + std::wstring(1, c.code);
        host.facade.Extract(w(archive), folder);
        if (c.report != nullptr) {
            EXPECT_EQ(host.reports, std::vector<std::string>{c.report})
                << std::hex << static_cast<std::uint32_t>(c.code);
            EXPECT_EQ(filesUnder(dir.path()), untouched) << std::hex << static_cast<std::uint32_t>(c.code);
        } else {
            EXPECT_TRUE(host.reports.empty()) << host.summary();
            EXPECT_EQ(filesUnder(fixtures::narrow(folder)).size(), 2U)
                << std::hex << static_cast<std::uint32_t>(c.code);
        }
    }
}

}  // namespace
}  // namespace faults
