// Decoding entry names with a known encoding: every character kept, nothing decoded twice, the
// separators kept from the decoder, link targets read as the names are.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_names.h"
#include "bit7z_support.h"
#include "fixtures/legacy_names.h"

#include <gtest/gtest.h>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::engine;
using bit7ztest::namesOf;

struct KnownEncodingCase {
    const char* label;
    const char* python;  // Python's codec for the bytes
    const wchar_t* encoding;  // the host's setting
    std::vector<std::string> names;
};

class KnownEncoding : public ::testing::TestWithParam<KnownEncodingCase> {};

// Zips made on Windows, read with the encoding they were written in.
TEST_P(KnownEncoding, GivesEveryNameWhole) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", GetParam().names, GetParam().python);
    EXPECT_EQ(namesOf(dir / "a.zip", GetParam().encoding), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Pages, KnownEncoding,
                         ::testing::Values(
                             // The converters that wait for a combining mark give the last letter only when flushed.
                             KnownEncodingCase{"Cp1258", "cp1258", L"CP1258", {"Tàu.jpg", "Đà/Cà Mau.jpg"}},
                             KnownEncodingCase{"Cp1255", "cp1255", L"CP1255", {"עבודה", "עבודה/דוח.txt"}},
                             // The C library has no CP720: the page is carried.
                             KnownEncodingCase{"Cp720", "cp720", L"CP720", {"تقرير", "تقرير/صورة.jpg"}},
                             // Valid UTF-8 by chance ("֪ͨ"), yet the host said GBK.
                             KnownEncodingCase{"GbkThatLooksLikeUtf8", "gbk", L"GBK", {"通知.docx"}}),
                         [](const ::testing::TestParamInfo<KnownEncodingCase>& param) {
                             return std::string(param.param.label);
                         });

// CP1258 bytes are written from the decomposed form, as Vietnamese Windows writes them.
TEST(NameDecoding, Cp1258CombiningMarksAreComposed) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made = fixtures::python(
        std::string(fixtures::kRawZipEntryPython) +
            "import sys, unicodedata\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    z.writestr(Raw(unicodedata.normalize('NFD', 'Vũng Tàu.jpg').encode('cp1258')), b'x')\n",
        {(dir / "vi.zip").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(namesOf(dir / "vi.zip", L"CP1258"), (std::vector<std::string>{"Vũng Tàu.jpg"}));
}

// GB18030 maps four-byte sequences to U+EF80-U+EFFF, the range that carries raw bytes: such a
// name must not become the bytes of U+202E (right-to-left override) on the way out.
TEST(NameDecoding, NoDecodingGivesTheEscapeRange) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made =
        fixtures::python(std::string(fixtures::kRawZipEntryPython) +
                             "import sys\n"
                             "name = '报告' + chr(0xEFE2) + chr(0xEF80) + chr(0xEFAE) + 'txt.exe'\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    z.writestr(Raw(name.encode('gb18030')), b'x')\n",
                         {(dir / "g.zip").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    for (const wchar_t* encoding : {L"GB18030", L""}) {
        const std::vector<std::string> names = namesOf(dir / "g.zip", encoding);
        ASSERT_EQ(names.size(), 1U);
        EXPECT_EQ(names[0].find("\xE2\x80\xAE"), std::string::npos) << names[0];
    }
    EXPECT_EQ(namesOf(dir / "g.zip", L"GB18030")[0].rfind("报告", 0), 0U);
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Zip);
    extractor.setNameEncoding(L"GB18030");
    extractor.extract((dir / "g.zip").wstring(), (dir / "out").wstring());
    for (const auto& entry : fs::directory_iterator(dir / "out")) {
        EXPECT_EQ(entry.path().filename().string(), "报告\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDtxt.exe");
    }
}

// Names the engine read from a Unicode form are not decoded again: tar's pax path beside a
// CP1251 ustar name, a zip name from the Unicode Path field beside its CP866 bytes.
TEST(NameDecoding, UnicodeFormsAreNotDecodedAgain) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made = fixtures::python(
        R"(
import struct, sys, tarfile, zlib, zipfile
folder = sys.argv[1]
with open(folder + '/mix.tar', 'wb') as f:
    for name, form in [('Отчёт.txt', tarfile.GNU_FORMAT), ('Привет.txt', tarfile.PAX_FORMAT)]:
        info = tarfile.TarInfo(name); info.size = 1
        f.write(info.tobuf(form, 'cp1251', 'strict') + b'x'.ljust(512, b'\0'))
    f.write(bytes(1024))
)" + std::string(fixtures::kRawZipEntryPython) +
            R"(
name = 'Отчёт за год.txt'
raw = name.encode('cp866')
field = struct.pack('<BI', 1, zlib.crc32(raw)) + name.encode('utf-8')
entry = Raw(raw)
entry.extra = struct.pack('<HH', 0x7075, len(field)) + field
with zipfile.ZipFile(folder + '/up.zip', 'w') as z:
    z.writestr(entry, b'x')
)",
        {dir.path().string()});
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(namesOf(dir / "mix.tar", L"CP1251"), (std::vector<std::string>{"Отчёт.txt", "Привет.txt"}));
    EXPECT_EQ(namesOf(dir / "up.zip"), (std::vector<std::string>{"Отчёт за год.txt"}));
    EXPECT_EQ(namesOf(dir / "up.zip", L"CP1251"), (std::vector<std::string>{"Отчёт за год.txt"}));
}

// A link that a zip made on Unix holds as its data is read as the names are: with the host's
// KOI8-R it points at the file as it was written.
TEST(NameDecoding, LinkTargetsHeldAsDataAreDecodedAsTheNamesAre) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made = fixtures::python(
        std::string(fixtures::kRawZipEntryPython) + "import sys, stat\n"
                                                    "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                    "    z.writestr(Raw('Отчёт.txt'.encode('koi8_r'), 3), b'data')\n"
                                                    "    link = Raw('Ссылка'.encode('koi8_r'), 3)\n"
                                                    "    link.external_attr = (stat.S_IFLNK | 0o777) << 16\n"
                                                    "    z.writestr(link, 'Отчёт.txt'.encode('koi8_r'))\n",
        {(dir / "l.zip").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Zip);
    extractor.setNameEncoding(L"KOI8-R");
    extractor.extract((dir / "l.zip").wstring(), (dir / "out").wstring());
    EXPECT_EQ(fs::read_symlink(dir / "out/Ссылка"), fs::path("Отчёт.txt"));
    EXPECT_EQ(fixtures::readFile(dir / "out/Ссылка"), "data");
    const bit7z::BitArchiveReader reader(engine(), (dir / "l.zip").wstring(), bit7z::BitFormat::Zip, L"", L"KOI8-R");
    EXPECT_EQ(reader.archive().linkTexts({1}), (std::vector<std::string>{"Отчёт.txt"}));
}

// The handlers of cab and lha give "/" where the name held "\": Shift_JIS decodes 0x5C as "¥",
// yet a separator stays one; the second byte of "表" (0x95 0x5C) stays the character's.
TEST(NameDecoding, SeparatorsNeverReachTheDecoder) {
    fixtures::TempDir dir;
    const fs::path cab = fixtures::librarySample("test_read_format_cab_filename_cp932.cab", dir.path());
    EXPECT_EQ(namesOf(cab, L"SHIFT_JIS"), (std::vector<std::string>{"表だよ/漢字.txt", "表だよ/一覧表.txt"}));
    fixtures::makeLegacyZip(dir / "w.zip", {"表だよ\\漢字.txt"}, "cp932");
    EXPECT_EQ(namesOf(dir / "w.zip", L"SHIFT_JIS"), (std::vector<std::string>{"表だよ/漢字.txt"}));
}

// LHA headers written on macOS separate the folders of the directory field with 0xFF: the
// engine's separators stay, whatever encoding decodes the rest.
TEST(NameDecoding, LhaFoldersSeparatedByFfStayFolders) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made = fixtures::python(R"(
import struct, sys
def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc
def entry(folders, name, data):
    extended = struct.pack('<H', 5) + b'\x00\x00\x00'
    extended += struct.pack('<H', len(name) + 3) + b'\x01' + name
    folder = b'\x02' + b'\xff'.join(folders) + b'\xff'
    extended += struct.pack('<H', len(folder) + 2) + folder + b'\x00\x00'
    base = b'-lh0-' + struct.pack('<IIIBBH', len(data), len(data), 0x5f000000, 0x20, 2, crc16(data)) + b'm'
    header = struct.pack('<H', 2 + len(base) + len(extended)) + base + extended
    at = 2 + len(base) + 3
    header = header[:at] + struct.pack('<H', crc16(header)) + header[at + 2:]
    return header + data
with open(sys.argv[1], 'wb') as f:
    f.write(entry([b'dir1', b'dir1-1'], '漢字.txt'.encode('cp932'), b'hello') + b'\x00')
)",
                                                          {(dir / "mac.lzh").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    for (const wchar_t* encoding : {L"", L"CP932", L"SHIFT_JIS"}) {
        EXPECT_EQ(namesOf(dir / "mac.lzh", encoding), (std::vector<std::string>{"dir1/dir1-1/漢字.txt"}));
    }
}

}  // namespace
