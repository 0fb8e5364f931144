#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

using fixtures::Bytes;
using fixtures::TempDir;
namespace F = bit7z::BitFormat;

namespace {

// Enough content for the signature check to answer SevenZip, though it is no complete archive:
// detection needs only the start of a file.
const Bytes kSevenZip{0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C, 0x00, 0x04};
// The parentheses ask for 64 bytes of 0x11; braces would make a list of two bytes.
const Bytes kUnrecognised(64, 0x11);

}  // namespace

TEST(DetectionModes, FirstVolumeOfASplitSet) {
    TempDir dir;
    fixtures::writeFile(dir / "a/b.001", kSevenZip);
    const std::wstring path = dir.wide("a/b.001");
    // The last argument settles the conflict between a .001 name and a known signature in
    // SignatureFirst mode: false gives the split set, true the format found inside.
    EXPECT_EQ(CFileManger::getFileType_s(path, SignatureFirst, false), &F::Split);
    EXPECT_EQ(CFileManger::getFileType_s(path, SignatureFirst, true), &F::SevenZip);
    EXPECT_EQ(CFileManger::getFileType_s(path, SignatureOnly, false), &F::SevenZip);
    EXPECT_EQ(CFileManger::getFileType_s(path, ExtensionOnly, false), &F::Split);
    CFileManger catalogue(L"app");
    // The member function must agree with the static one.
    EXPECT_EQ(catalogue.getFileType(path, SignatureFirst, true), &F::SevenZip);

    // Preferring a signature that is not there gives nothing, not the split descriptor.
    fixtures::writeFile(dir / "c.001", kUnrecognised);
    EXPECT_EQ(CFileManger::getFileType_s(dir.wide("c.001"), SignatureFirst, true), nullptr);
}

TEST(DetectionModes, SignatureFirstFallsBackToTheExtension) {
    TempDir dir;
    struct Case {
        std::string file;
        // A reference, so the content must outlive the table; both constants used here live as
        // long as the program.
        const Bytes& content;
        const bit7z::BitInFormat* expected;
    } cases[] = {
        {"x.tgz", kUnrecognised, &F::GZip},
        {"x.002", kUnrecognised, nullptr},  // the all-digit rule belongs to ExtensionOnly
        {"x.rar", kUnrecognised, nullptr},
        {"x.zip", kSevenZip, &F::SevenZip},  // content beats the name
        {"x.IMG", kUnrecognised, &F::Auto},
    };
    for (const auto& c : cases) {
        fixtures::writeFile(dir / c.file, c.content);
        EXPECT_EQ(CFileManger::getFileType_s(dir.wide(c.file), SignatureFirst, false), c.expected) << c.file;
    }
    // A file that cannot be read is named by its extension alone.
    EXPECT_EQ(CFileManger::getFileType_s(dir.wide("missing.7z"), SignatureFirst, false), &F::SevenZip);
    // SignatureOnly has no fallback: the same unreadable path that gave SevenZip by its name now
    // gives nothing.
    EXPECT_EQ(CFileManger::getFileType_s(dir.wide("missing.7z"), SignatureOnly, false), nullptr);
}

TEST(DetectionModes, ExtensionOnlyNeverOpensTheFile) {
    struct Case {
        std::wstring path;
        const bit7z::BitInFormat* expected;
    } cases[] = {
        {L"/none/x.002", &F::Split},   {L"/none/x.017", &F::Split},      {L"/none/x.", &F::Split},
        {L"/none/x.rar", nullptr},     {L"/none/dir.old/file", nullptr}, {L"/none/x.ZIP", &F::Zip},
        {L"/none/x.tar.Gz", &F::GZip}, {L"/none/archive", nullptr},      {L"12345", &F::Split},
        {L"/none/x.00a", nullptr},     {L"/none/x.split", &F::Split},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFileManger::getFileType_s(c.path, ExtensionOnly, false), c.expected) << fixtures::narrow(c.path);
    }
    // Every mode value past the named ones acts as ExtensionOnly.
    EXPECT_EQ(CFileManger::getFileType_s(L"/none/x.002", static_cast<FileTypeMode>(7), false), &F::Split);
    EXPECT_EQ(CFileManger::getFileType_s(L"/none/x.002", static_cast<FileTypeMode>(-1), false), &F::Split);
}

TEST(DetectionModes, ExtensionOnlyIgnoresContent) {
    TempDir dir;
    // The content says SevenZip and the name says Zip; SignatureFirst answers SevenZip for this
    // same pair.
    fixtures::writeFile(dir / "x.zip", kSevenZip);
    EXPECT_EQ(CFileManger::getFileType_s(dir.wide("x.zip"), ExtensionOnly, false), &F::Zip);
}
