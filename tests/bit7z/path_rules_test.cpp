// The rule that decides, from an archive's own text, where its entries land: entry names are
// outside input, so each case here is one an archive can hold.
#include "bit7z/archive/safepath.hpp"
#include "bit7z/bitinputarchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SafeComponents, NothingLeadsOutOfTheOutputFolder) {
    using Components = std::vector<std::string>;
    const struct {
        std::wstring path;
        Components components;
    } cases[] = {
        {L"a\\b/c.txt", {"a", "b", "c.txt"}},
        {L"../x", {"x"}},
        {L"/abs/x", {"abs", "x"}},
        {L"C:\\x", {"x"}},
        {L"a/../../x", {"a", "x"}},
        {L"..", {}},
        // The file system stops at a zero: "..\0" would be "..".
        {std::wstring(L"..\0/evil", 8), {"evil"}},
        {std::wstring(L"a\0b/c", 5), {"a", "c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bit7z::archive::safeComponents(c.path), c.components) << c.path.size();
    }
}

// The file that callers look for after an extraction into a folder is the one the folder rules
// write, the unnamed item of a single-stream archive included.
TEST(OutputPathOf, IsTheFileTheFolderRulesWrite) {
    namespace F = bit7z::BitFormat;
    const struct {
        std::wstring entryPath;
        std::wstring archivePath;
        const bit7z::BitInFormat& format;
        std::wstring written;
    } cases[] = {
        {L"sub\\notes.txt", L"/a/b.tgz", F::GZip, L"/out/sub/notes.txt"},
        {L"notes:v2.txt", L"/a/b.tgz", F::GZip, L"/out/notes:v2.txt"},
        {L"/abs/../x", L"/a/b.tar", F::Tar, L"/out/abs/x"},
        {L"", L"/a/notes.txt.bz2", F::BZip2, L"/out/notes.txt"},
        {L"", L"/a/.bz2", F::BZip2, L"/out/.bz2~"},
        {L"", L"/a/notes", F::BZip2, L"/out/notes~"},
        {L"", L"/a/b.tgz", F::GZip, L"/out/b.tar"},
        {L"", L"/a/b.tgz", F::BZip2, L"/out/b"},
        {L"..\\..", L"/a/b.tar", F::Tar, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bit7z::BitInputArchive::outputPathOf(L"/out/", c.entryPath, c.archivePath, c.format), c.written)
            << std::string(c.entryPath.begin(), c.entryPath.end());
    }
}

}  // namespace
