// Auto lets the engine's handlers decide, in the order the engine's own tool uses: disc and
// file-system images open through it and are named as the tool names them.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/engine/handlerregistry.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::mustRun;

// Builds disk images with external tools and checks that a reader given no format settles on the
// handler the engine's own tool reports, then that extraction under Auto returns the source bytes.
// Each row of kImages pairs a name, used as the test's suffix, with a function that makes an image
// from a folder, and the parameterised test runs once per row in a fresh temporary folder. A
// separate test covers inputs that must be refused, all with the same message.
struct ImageCase {
    const char* name;
    void (*make)(const fs::path& image, const fs::path& source);
};

// One file at the top and one in a subfolder, so that the test sees both a plain name and a path
// with a separator.
void makeFiles(const fs::path& source) {
    fixtures::writeFile(source / "a.txt", fixtures::textData(3000, 7));
    fixtures::writeFile(source / "sub/b.txt", fixtures::textData(500, 8));
}

const ImageCase kImages[] = {
    {"iso9660",
     [](const fs::path& image, const fs::path& source) {
         mustRun({"genisoimage", "-quiet", "-R", "-J", "-o", image.string(), source.string()});
     }},
    {"udf",
     [](const fs::path& image, const fs::path& source) {
         mustRun({"genisoimage", "-quiet", "-udf", "-o", image.string(), source.string()});
     }},
    {"fat",
     [](const fs::path& image, const fs::path& source) {
         mustRun({"truncate", "-s", "2M", image.string()});
         mustRun({"mkfs.fat", image.string()});
         mustRun({"mcopy", "-s", "-i", image.string(), (source / "a.txt").string(), (source / "sub").string(), "::"});
     }},
    {"ext2",
     [](const fs::path& image, const fs::path& source) {
         mustRun({"mke2fs", "-q", "-t", "ext2", "-d", source.string(), image.string(), "2M"});
     }},
};

class AutoDetection : public testing::TestWithParam<ImageCase> {};

TEST_P(AutoDetection, OpensTheImageAsTheEngineToolDoes) {
    fixtures::TempDir dir;
    makeFiles(dir / "src");
    const fs::path image = dir / "disk.img";
    GetParam().make(image, dir / "src");

    const bit7z::BitArchiveReader reader(bit7ztest::engine(), fixtures::wide(image.string()));
    const bit7z::engine::HandlerInfo* handler =
        bit7z::LibraryAccess::handlers(bit7ztest::engine()).find(reader.detectedFormat().value());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(fixtures::narrow(handler->name), bit7ztest::toolType(image));

    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Auto);
    bit7z::item_map files;
    extractor.extract(fixtures::wide(image.string()), files);
    EXPECT_EQ(files.at(L"a.txt"), fixtures::readBytes(dir / "src/a.txt"));
    EXPECT_EQ(files.at(L"sub\\b.txt"), fixtures::readBytes(dir / "src/sub/b.txt"));
}

INSTANTIATE_TEST_SUITE_P(Images, AutoDetection, testing::ValuesIn(kImages),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AutoDetection, RefusesWhatNoHandlerOpens) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "notes.zip", fixtures::textData(4000));
    mustRun({"tar", "cf", (dir / "real.tar").string(), "notes.zip"}, dir.path());
    const struct {
        const char* name;
        std::string file;
        const bit7z::BitInFormat& format;
    } cases[] = {
        {"plain text named .zip", "notes.zip", bit7z::BitFormat::Auto},
        {"tar opened as 7z", "real.tar", bit7z::BitFormat::SevenZip},
        {"missing file", "missing.7z", bit7z::BitFormat::Auto},
    };
    // The constructor already opens the archive, so reaching ADD_FAILURE means the input was
    // accepted. That failure is not fatal, and the remaining cases still run.
    for (const auto& c : cases) {
        try {
            const bit7z::BitArchiveReader reader(bit7ztest::engine(), dir.wide(c.file), c.format);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const bit7z::BitException& error) {
            EXPECT_STREQ(error.what(), "Failed to open the archive") << c.name;
        }
    }
}

}  // namespace
