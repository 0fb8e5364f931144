// The one rule by which listing and extraction find an archive's format.
#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"
#include "formats/detection.h"
#include "session/process_settings.h"

#include <gtest/gtest.h>

namespace F = bit7z::BitFormat;

namespace {

TEST(ArchiveFormatRule, NameAloneThenContentThenExtensionThenEngine) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/notes.txt", fixtures::textData(300));
    ASSERT_EQ(fixtures::sevenZip({"a", "-mx0", (dir / "a.7z").string(), "notes.txt"}, dir / "src").status, 0);
    ASSERT_EQ(fixtures::sevenZip({"a", "-v200", "-mx0", (dir / "set.7z").string(), "notes.txt"}, dir / "src").status,
              0);
    // A tar whose first block names nothing the tables know: only the engine's tar handler takes it.
    ASSERT_EQ(
        fixtures::run({"tar", "--format=v7", "-cf", (dir / "old.archive").string(), "notes.txt"}, dir / "src").status,
        0);
    const std::string seven = fixtures::readFile(dir / "a.7z");
    struct Case {
        std::string file;
        std::string content;  // empty: already made above
        const bit7z::BitInFormat* expected;
        const bit7z::BitInFormat* withoutEngine;
    } cases[] = {
        {"x.dmg", seven, &F::Dmg, &F::Dmg},  // the name decides whatever the content
        {"x.GPT", seven, &F::GPT, &F::GPT},
        {"x.zip", seven, &F::SevenZip, &F::SevenZip},  // otherwise the content decides
        {"noise.tgz", fixtures::randomData(4000), &F::GZip, &F::GZip},  // then the extension
        {"set.7z.001", "", &F::SevenZip, &F::SevenZip},  // a first volume: the archive its set holds
        {"old.archive", "", &F::Tar, nullptr},  // then the engine
        {"notes.txt", fixtures::textData(300), nullptr, nullptr},  // nothing recognises it
    };
    for (const Case& c : cases) {
        if (!c.content.empty()) {
            fixtures::writeFile(dir / c.file, c.content);
        }
        const std::wstring path = dir.wide(c.file);
        EXPECT_EQ(CFileManger::getArchiveFormat_s(path, &engineBinding()), c.expected) << c.file;
        EXPECT_EQ(CFileManger::getArchiveFormat_s(path, nullptr), c.withoutEngine) << c.file;
    }
}

// The extraction's whole-archive detection is the rule less the engine, with an ISO 9660 image
// left to the engine to tell from UDF; the plain detection goes by content and extension alone.
TEST(ArchiveFormatRule, TheExtractionsDetectionsAreItsSteps) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "iso-src/readme.txt", "iso content");
    ASSERT_EQ(
        fixtures::run({"genisoimage", "-quiet", "-o", (dir / "disc.img").string(), (dir / "iso-src").string()}).status,
        0);
    EXPECT_EQ(arcbridge::formats::archiveFormat(dir.wide("disc.img"), nullptr), &F::Iso);
    EXPECT_EQ(arcbridge::formats::wholeArchiveFormat(dir.wide("disc.img")), &F::Auto);
    EXPECT_EQ(arcbridge::formats::formatByContent(dir.wide("disc.img")), &F::Iso);

    fixtures::writeFile(dir / "x.dmg", std::string("7z\xBC\xAF\x27\x1C\x00\x04", 8));
    EXPECT_EQ(arcbridge::formats::wholeArchiveFormat(dir.wide("x.dmg")), &F::Dmg);
    EXPECT_EQ(arcbridge::formats::formatByContent(dir.wide("x.dmg")), &F::SevenZip);
}

}  // namespace
