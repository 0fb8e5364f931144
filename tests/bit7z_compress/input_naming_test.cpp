// Inputs stored by the path given (tar's naming) and entries left out by pattern.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"
#include "bit7z/compress/itemwalk.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
namespace BitFormat = bit7z::BitFormat;

TEST(InputNaming, KeptPathsDropDotsAsTarDoes) {
    const struct {
        const char* given;
        const wchar_t* kept;
    } cases[] = {
        {"proj/src/a.c", L"proj/src/a.c"},
        {"./a//b/", L"a/b"},
        {"/etc/hosts", L"etc/hosts"},
        {"x/../y", L"y"},
        {"../../z", L"z"},
        {".", L""},
        {"../..", L""},
        {"a/./b", L"a/b"},
        {"caf\xe9", L"caf\xEFE9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bit7z::compress::keptEntryPath(c.given), c.kept) << c.given;
    }
}

TEST(InputNaming, RelativeInputsKeepTheirPathsAndExcludedFoldersTakeTheirContents) {
    fixtures::TempDir dir;
    for (const char* file : {"proj/src/a.c", "other/src/a.c", "proj/obj/a.o", "proj/obj/deep/b.o", "proj/x.tmp"}) {
        fixtures::writeFile(dir / file, file);
    }
    bit7z::BitFileCompressor compressor(library(), BitFormat::SevenZip);
    compressor.setInputNaming({true, dir.path().string(), {L"proj/obj", L"*.tmp"}});
    // Relative to the folder, as tar -C reads them; the two a.c are no duplicates now.
    compressor.compress(std::vector<std::wstring>{L"./other/src/a.c", L"proj"}, dir.wide("out.7z"));
    std::vector<std::string> paths = listPaths(dir / "out.7z");
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"other/src/a.c", "proj", "proj/src", "proj/src/a.c"}));
}

TEST(InputNaming, AnExcludedInputIsLeftOutWhateverFolderLeadsToIt) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "proj/obj/a.o", "o");
    fixtures::writeFile(dir / "proj/a.c", "c");
    bit7z::BitFileCompressor compressor(library(), BitFormat::Zip);
    compressor.setInputNaming({true, dir.path().string(), {L"proj/obj"}});
    compressor.compress(std::vector<std::wstring>{L"proj/obj/a.o", L"proj/a.c"}, dir.wide("out.zip"));
    EXPECT_EQ(listPaths(dir / "out.zip"), (std::vector<std::string>{"proj/a.c"}));
}

}  // namespace
