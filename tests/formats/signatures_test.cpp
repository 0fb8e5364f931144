#include "formats/format_lookup.h"
#include "formats/signature_detection.h"

#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using fixtures::Bytes;
using fixtures::TempDir;

namespace {

// One mark: its bytes, where they begin counted from the start of the file, and the format name
// expected when they are found.
struct Row {
    Bytes bytes;
    std::size_t offset;
    const wchar_t* name;
};

// The leading-signature table, row by row, with each key's bytes up to its last non-zero one.
const std::vector<Row> kLeadingRows = {
    {{0x52, 0x61, 0x72, 0x21, 0x1A, 0x07}, 0, L"Rar"},
    {{0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01}, 0, L"Rar5"},
    {{0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C}, 0, L"7Zip"},
    {{0x42, 0x5A, 0x68}, 0, L"BZip2"},
    {{0x1F, 0x8B, 0x08}, 0, L"GZip"},
    {{0x4D, 0x53, 0x57, 0x49, 0x4D}, 0, L"Wim"},
    {{0xFD, 0x37, 0x7A, 0x58, 0x5A}, 0, L"Xz"},
    {{0x50, 0x4B}, 0, L"Zip"},
    {{0x45, 0x52}, 0, L"APM"},
    {{0x60, 0xEA}, 0, L"Arj"},
    {{0x4D, 0x53, 0x43, 0x46}, 0, L"Cab"},
    {{0x49, 0x54, 0x53, 0x46, 0x03}, 0, L"Chm"},
    {{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, 0, L"Compound"},
    {{0xC7, 0x71}, 0, L"Cpio"},
    {{0x71, 0xC7}, 0, L"Cpio"},
    {{0x30, 0x37, 0x30, 0x37, 0x30}, 0, L"Cpio"},
    {{0x21, 0x3C, 0x61, 0x72, 0x63, 0x68, 0x3E}, 0, L"Deb"},
    {{0x7F, 0x45, 0x4C, 0x46}, 0, L"Elf"},
    {{0x4D, 0x5A}, 0, L"Pe"},
    {{0x46, 0x4C, 0x56, 0x01}, 0, L"Flv"},
    {{0x5D, 0x00}, 0, L"Lzma"},
    {{0x01, 0x5D}, 0, L"Lzma86"},
    {{0xCE, 0xFA, 0xED, 0xFE}, 0, L"Macho"},
    {{0xCF, 0xFA, 0xED, 0xFE}, 0, L"Macho"},
    {{0xFE, 0xED, 0xFA, 0xCE}, 0, L"Macho"},
    {{0xFE, 0xED, 0xFA, 0xCF}, 0, L"Macho"},
    {{0xCA, 0xFE, 0xBA, 0xBE}, 0, L"Mub"},
    {{0xB9, 0xFA, 0xF1, 0x0E}, 0, L"Mub"},
    {{0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33}, 0, L"Mslz"},
    {{0x8F, 0xAF, 0xAC, 0x84}, 0, L"Ppmd"},
    {{0x51, 0x46, 0x49, 0xFB}, 0, L"QCow"},
    {{0xED, 0xAB, 0xEE, 0xDB}, 0, L"Rpm"},
    {{0x73, 0x71, 0x73, 0x68}, 0, L"SquashFS"},
    {{0x68, 0x73, 0x71, 0x73}, 0, L"SquashFS"},
    {{0x73, 0x68, 0x73, 0x71}, 0, L"SquashFS"},
    {{0x71, 0x73, 0x68, 0x73}, 0, L"SquashFS"},
    {{0x46, 0x57, 0x53}, 0, L"Swf"},
    {{0x43, 0x57, 0x53}, 0, L"Swfc"},
    {{0x5A, 0x57, 0x53}, 0, L"Swfc"},
    {{0x56, 0x5A}, 0, L"TE"},
    {{0x4B, 0x44, 0x4D}, 0, L"VMDK"},
    {{0x3C, 0x3C, 0x3C, 0x20}, 0, L"VDI"},
    {{0x63, 0x6F, 0x6E, 0x65, 0x63, 0x74, 0x69, 0x78}, 0, L"Vhd"},
    {{0x78, 0x61, 0x72, 0x21, 0x00, 0x1C}, 0, L"Xar"},
    {{0x1F, 0x9D}, 0, L"Z"},
    {{0x1F, 0xA0}, 0, L"Z"},
    {{0x43, 0x72, 0x32, 0x34}, 0, L"Crx"},
};

// Marks that lie behind the start of the file. The table tests give each row a file of its own, so
// the order of rows here decides nothing; precedence between marks has its own tests below.
const std::vector<Row> kOffsetRows = {
    {{0x2D, 0x6C, 0x68}, 2, L"Lzh"},
    {fixtures::toBytes("NTFS    "), 3, L"Ntfs"},
    {fixtures::toBytes("Nullsoft"), 8, L"Nsis"},
    {fixtures::toBytes("Compress"), 16, L"CramFS"},
    {{0x7F, 0x10, 0xDA, 0xBE}, 64, L"VDI"},
    {fixtures::toBytes("ustar"), 257, L"Tar"},
    {fixtures::toBytes("EFI PART"), 512, L"GPT"},
    {{0x55, 0xAA}, 510, L"Fat"},
    {fixtures::toBytes("BD"), 1024, L"Hfs"},
    {{0x48, 0x2B, 0x00, 0x04}, 1024, L"Hfs"},
    {{0x48, 0x58, 0x00, 0x05}, 1024, L"Hfs"},
    {{0x53, 0xEF}, 1080, L"Ext"},
};

// The formats the engine reads beyond the tables, probed after them.
const std::vector<Row> kAddedRows = {
    {{0x28, 0xB5, 0x2F, 0xFD}, 0, L"Zstd"},
    {fixtures::toBytes("vhdxfile"), 0, L"VHDX"},
    {{0x3A, 0xFF, 0x26, 0xED}, 0, L"Sparse"},
    {fixtures::toBytes("NXSB"), 32, L"APFS"},
};

// A file of zero bytes (or filler) with each mark placed at its offset.
class Image {
public:
    explicit Image(std::size_t size, unsigned char filler = 0) : bytes_(size, filler) {}
    // Overwrites in place, and grows the image when the mark reaches past its end. The gap is
    // filled with zeros, not with the filler, and the image then ends on the mark's last byte:
    // Image(0).put(510, two bytes) is 512 bytes long. Returns the image so that calls can be
    // chained.
    Image& put(std::size_t offset, const Bytes& mark) {
        if (bytes_.size() < offset + mark.size()) {
            bytes_.resize(offset + mark.size(), 0);
        }
        std::copy(mark.begin(), mark.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
        return *this;
    }
    Image& put(std::size_t offset, const std::string& mark) { return put(offset, fixtures::toBytes(mark)); }
    // Successive calls in one folder reuse the same file name, so the file there belongs to the
    // latest image.
    std::wstring name(const TempDir& dir, const std::string& file = "image") const {
        fixtures::writeFile(dir / file, bytes_);
        return detectSignatureName(dir.wide(file));
    }

private:
    Bytes bytes_;
};

}  // namespace

TEST(SignatureTables, EveryRowNamesItsFormat) {
    TempDir dir;
    for (const auto* table : {&kLeadingRows, &kOffsetRows, &kAddedRows}) {
        for (const Row& row : *table) {
            const std::string label = fixtures::narrow(row.name) + " at " + std::to_string(row.offset);
            // The bytes alone, ending where the probe ends, and the descriptor they stand for.
            EXPECT_EQ(Image(0).put(row.offset, row.bytes).name(dir), row.name) << label;
            const bit7z::BitInFormat* format = CFileManger::getFileType_s(dir.wide("image"), SignatureOnly, false);
            EXPECT_EQ(format, arcbridge::formats::formatByName(row.name)) << label;
            // The same followed by bytes that no probe looks for.
            Image padded(2048, 0xFF);
            padded.put(0, Bytes(row.offset, 0));
            EXPECT_EQ(padded.put(row.offset, row.bytes).name(dir), row.name) << label;
            EXPECT_NE(format, nullptr) << label;
        }
    }
}

// A probe that reaches past the end of the file must not match on bytes the file lacks.
TEST(SignatureTables, AFileOneByteShortOfAProbeDoesNotMatchIt) {
    TempDir dir;
    for (const auto* table : {&kLeadingRows, &kOffsetRows, &kAddedRows}) {
        for (const Row& row : *table) {
            Bytes shortened(row.bytes.begin(), row.bytes.end() - 1);
            EXPECT_NE(Image(0).put(row.offset, shortened).name(dir), row.name)
                << fixtures::narrow(row.name) << " at " << row.offset;
        }
    }
    EXPECT_EQ(Image(0).put(0, Bytes{0x5D}).name(dir), L"");
    EXPECT_EQ(Image(0).name(dir), L"");
}

// Rar5's seven bytes begin with the six of Rar, so both fit the first case and the longer must
// win. With 0x00 as the seventh byte just the shorter fits, and 5D 01 fits neither Lzma nor
// another key.
TEST(SignatureTables, TheLongestLeadingKeyWins) {
    TempDir dir;
    struct Case {
        Bytes start;
        const wchar_t* name;
    } cases[] = {
        {{0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00}, L"Rar5"},
        {{0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, 0xCF}, L"Rar"},
        {{0x5D, 0x00, 0x00, 0x80}, L"Lzma"},
        {{0x5D, 0x01, 0x00, 0x80}, L""},
        {{0x21, 0x3C, 0x61, 0x72, 0x63, 0x68, 0x3E, 0x0A}, L"Deb"},
        {{0x50, 0x4B, 0x03, 0x04}, L"Zip"},
    };
    for (const auto& c : cases) {
        // The filler is not zero, so the bytes behind the start cannot complete a key that has
        // zeros in it.
        EXPECT_EQ(Image(64, 0x11).put(0, c.start).name(dir), c.name) << testing::PrintToString(c.start);
    }
}

TEST(SignatureTables, OffsetRecordsGoInTheirOrder) {
    TempDir dir;
    EXPECT_EQ(Image(2048).put(510, Bytes{0x55, 0xAA}).put(512, "EFI PART").name(dir), L"GPT");
    EXPECT_EQ(Image(2048).put(510, Bytes{0x55, 0xAA}).name(dir), L"Fat");
    // A file shorter than the probes further on is still read as far as it goes.
    EXPECT_EQ(Image(600).put(510, Bytes{0x55, 0xAA}).name(dir), L"Fat");
    // The formats beyond the tables come last: a file the tables name keeps its name.
    EXPECT_EQ(Image(2048).put(32, "NXSB").put(257, "ustar").name(dir), L"Tar");
    EXPECT_EQ(Image(0x10000).put(32, "NXSB").put(0x8001, "CD001").name(dir), L"Iso");
    EXPECT_EQ(Image(0x10000).put(32, "NXSB").name(dir), L"APFS");
}

// CD001 at 0x8001 is needed for either name, and NSR0 at one of the later positions turns Iso into
// Udf. The 55 AA mark at 510 is taken before both.
TEST(OpticalDisc, IsoAndUdfDescriptors) {
    TempDir dir;
    // The last of fifteen positions, 0x800 apart from 0x8801: 0x8801 + 0x7000 = 0xF801. One step
    // further is 0x10001, which is why that case needs an image larger than 0x10000.
    const std::size_t udfLast = 0x8801 + 14 * 0x800;
    struct Case {
        std::string label;
        Image image;
        const wchar_t* name;
    } cases[] = {
        {"CD001 only", Image(0x10000).put(0x8001, "CD001"), L"Iso"},
        {"CD001 ending the file", Image(0).put(0x8001, "CD001"), L"Iso"},
        {"CD001 cut short", Image(0).put(0x8001, "CD00"), L""},
        {"NSR02 at 0x9001", Image(0x10000).put(0x8001, "CD001").put(0x9001, "NSR02"), L"Udf"},
        {"NSR0 at the last position, ending the file", Image(0).put(0x8001, "CD001").put(udfLast, "NSR0"), L"Udf"},
        {"NSR0 past the last position", Image(0x11000).put(0x8001, "CD001").put(udfLast + 0x800, "NSR0"), L"Iso"},
        {"NSR0 between positions", Image(0x10000).put(0x8001, "CD001").put(0x9002, "NSR0"), L"Iso"},
        {"NSR0 without CD001", Image(0x10000).put(0x8801, "NSR0"), L""},
        {"MBR mark before the descriptors", Image(0x10000).put(510, Bytes{0x55, 0xAA}).put(0x8001, "CD001"), L"Fat"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.image.name(dir), c.name) << c.label;
    }
}

TEST(SignatureDetection, UnreadablePathsGiveNoName) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    // Opening a pipe for plain reading waits for a writer, and none comes here, so detection that
    // did not turn the pipe away would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The content is a valid 7Zip mark, so an empty name can come only from the refused
    // permission.
    fixtures::writeFile(dir / "locked", Bytes{0x37, 0x7A, 0xBC, 0xAF, 0x27, 0x1C});
    fs::permissions(dir / "locked", fs::perms::none);
    for (const char* name : {"missing", "folder", "pipe"}) {
        EXPECT_EQ(detectSignatureName(dir.wide(name)), L"") << name;
        EXPECT_EQ(CFileManger::getFileType_s(dir.wide(name), SignatureOnly, false), nullptr) << name;
    }
    // Root reads files whatever their permission bits say, so the check makes sense only for other
    // users.
    if (::geteuid() != 0) {
        EXPECT_EQ(detectSignatureName(dir.wide("locked")), L"");
    }
    EXPECT_EQ(detectSignatureName(L""), L"");
}
