// The pieces of the staged flows that the host reaches only through the interactive
// extraction: private folder names, their exclusive creation, and renaming an extracted entry.
#include "bit7z/bitarchivereader.hpp"
#include "extract/extract_support.h"
#include "extract/staging_folder.h"
#include "handle/FileBit7zHandle.h"
#include "session/process_settings.h"

#include <algorithm>
#include <cwctype>
#include <deque>

namespace extract_test {
namespace {

using fixtures::readFile;
using fixtures::writeFile;

class StagedHelperTest : public ExtractTest {};

TEST_F(StagedHelperTest, RandomFolderNamesAreSixteenLettersOrDigits) {
    bool upper = false;
    bool lower = false;
    bool digit = false;
    for (int i = 0; i < 200; ++i) {
        const std::wstring name = FileBit7zHandle::RandomFolderName();
        ASSERT_EQ(name.size(), 16u);
        for (wchar_t c : name) {
            ASSERT_TRUE((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'))
                << fixtures::narrow(name);
            upper |= std::iswupper(static_cast<wint_t>(c)) != 0;
            lower |= std::iswlower(static_cast<wint_t>(c)) != 0;
            digit |= std::iswdigit(static_cast<wint_t>(c)) != 0;
        }
    }
    EXPECT_TRUE(upper && lower && digit);
}

// A name that exists, even as a dangling link, is drawn again; what was there stays.
TEST_F(StagedHelperTest, PrivateFolderIsCreatedExclusively) {
    setAppFolderName(appFolder);
    fs::create_directories(staging() / "Taken");
    writeFile(staging() / "Taken/keep.txt", "kept");
    fs::create_symlink(dir / "nowhere", staging() / "Linked");

    std::deque<std::wstring> draws = {L"Taken", L"Linked", L"Fresh"};
    const arcbridge::extract::StagingFolder folder;
    const std::wstring created = folder.createPrivateFolder([&] {
        std::wstring name = draws.front();
        draws.pop_front();
        return name;
    });
    EXPECT_EQ(created, w(staging()) + L"/Fresh/");
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(fs::status(staging() / "Fresh").permissions() & fs::perms::mask, fs::perms::owner_all);
    EXPECT_EQ(readFile(staging() / "Taken/keep.txt"), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

class ExtractItemAsTest : public ExtractTest {
protected:
    ExtractItemAsTest() { handle.fileNameDoneExCallback = recorder.fileNameDoneEx(); }

    FileBit7zHandle handle;
    const fs::path archive = sevenZipArchive("one.7z", {{"x", "extracted"}});
    const fs::path out = dir / "out";
};

TEST_F(ExtractItemAsTest, RenamedEntryReplacesTheTarget) {
    bit7z::BitExtractor extractor(*handle.library, bit7z::BitFormat::SevenZip);
    writeFile(out / "y", "old");
    handle.ExtractItemAs(&extractor, w(archive), 0, w(out), L"x", L"y");
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"y", "extracted"}}));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"done(false)"});
}

TEST_F(ExtractItemAsTest, SameNameKeepsTheExtractedFile) {
    bit7z::BitExtractor extractor(*handle.library, bit7z::BitFormat::SevenZip);
    handle.ExtractItemAs(&extractor, w(archive), 0, w(out) + L"/", L"x", L"x");
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"x", "extracted"}}));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"done(false)"});
}

// The target is replaced by a rename: a link planted there goes, what it names stays.
TEST_F(ExtractItemAsTest, LinkAtTheTargetIsReplacedNotFollowed) {
    bit7z::BitExtractor extractor(*handle.library, bit7z::BitFormat::SevenZip);
    writeFile(dir / "victim.txt", "precious");
    fs::create_directories(out);
    fs::create_symlink(dir / "victim.txt", out / "y");
    handle.ExtractItemAs(&extractor, w(archive), 0, w(out), L"x", L"y");
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"y", "extracted"}}));
    EXPECT_EQ(readFile(dir / "victim.txt"), "precious");
}

// A folder entry writes no file: nothing is renamed and the host's file of the final name stays.
TEST_F(ExtractItemAsTest, EntryWithoutAFileChangesNothing) {
    const fs::path folders = sevenZipArchive("folder.7z", {{"d/inner.txt", "inner"}});
    bit7z::BitExtractor extractor(*handle.library, bit7z::BitFormat::SevenZip);
    const bit7z::BitArchiveReader reader(*handle.library, w(folders), bit7z::BitFormat::SevenZip);
    const auto items = reader.items();
    const auto folder = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.isDir(); });
    ASSERT_NE(folder, items.end());
    writeFile(out / "y", "the host's");
    handle.ExtractItemAs(&extractor, w(folders), folder->index(), w(out), L"d", L"y");
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"y", "the host's"}}));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"done(false)"});
}

TEST_F(ExtractItemAsTest, NullExtractorDoesNothing) {
    handle.ExtractItemAs(nullptr, w(archive), 0, w(out), L"x", L"y");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace extract_test
