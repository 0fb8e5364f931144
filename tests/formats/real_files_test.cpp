// Archives and images made by the standard tools, recognised by content alone.
#include "formats/signature_detection.h"

#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fixtures::TempDir;

namespace {

// One archive to make and what detection must say of it. The format is held by reference, so its
// address can be compared with the pointer the lookup returns.
struct Made {
    std::string file;
    std::vector<std::vector<std::string>> commands;  // run in the folder that holds data.txt and src/
    const wchar_t* name;
    const bit7z::BitInFormat& format;
};

}  // namespace

TEST(RealFiles, ToolOutputIsRecognisedBySignature) {
    namespace F = bit7z::BitFormat;
    TempDir dir;
    fixtures::writeFile(dir / "data.txt", fixtures::textData(20000));
    fixtures::writeFile(dir / "src/inner/file.txt", fixtures::textData(5000, 2));

    const Made made[] = {
        {"out.7z", {{"7z", "a", "-bd", "-y", "out.7z", "data.txt"}}, L"7Zip", F::SevenZip},
        {"out.zip", {{"zip", "-q", "out.zip", "data.txt"}}, L"Zip", F::Zip},
        {"data.txt.gz", {{"gzip", "-k", "data.txt"}}, L"GZip", F::GZip},
        {"data.txt.bz2", {{"bzip2", "-k", "data.txt"}}, L"BZip2", F::BZip2},
        {"data.txt.xz", {{"xz", "-k", "data.txt"}}, L"Xz", F::Xz},
        {"gnu.tar", {{"tar", "--format=gnu", "-cf", "gnu.tar", "data.txt"}}, L"Tar", F::Tar},
        {"posix.tar", {{"tar", "--format=posix", "-cf", "posix.tar", "data.txt"}}, L"Tar", F::Tar},
        {"image.iso", {{"genisoimage", "-quiet", "-o", "image.iso", "src"}}, L"Iso", F::Iso},
        {"udf.iso", {{"genisoimage", "-quiet", "-udf", "-o", "udf.iso", "src"}}, L"Udf", F::Udf},
        {"fat.img",
         {{"mkfs.fat", "-C", "fat.img", "1440"}, {"mcopy", "-i", "fat.img", "data.txt", "::data.txt"}},
         L"Fat",
         F::Fat},
        {"ext.img", {{"mke2fs", "-q", "-F", "-t", "ext2", "-d", "src", "ext.img", "1024"}}, L"Ext", F::Ext},
    };
    for (const Made& m : made) {
        for (const auto& command : m.commands) {
            auto result = fixtures::run(command, dir.path());
            ASSERT_EQ(result.status, 0) << command.front() << ": " << result.output;
        }
        // Renamed so that no extension can help.
        const std::string plain = m.file + "-renamed.bin";
        fs::rename(dir / m.file, dir / plain);
        EXPECT_EQ(detectSignatureName(dir.wide(plain)), m.name) << m.file;
        EXPECT_EQ(CFileManger::getFileType_s(dir.wide(plain), SignatureOnly, false), &m.format) << m.file;
        EXPECT_EQ(CFileManger::getFileType_s(dir.wide(plain), SignatureFirst, false), &m.format) << m.file;
    }
}
