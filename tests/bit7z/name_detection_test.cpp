// The detection's hard cases: one short name, in each of the pages it is easily taken for.
#include "bit7z_names.h"
#include "fixtures/legacy_names.h"

#include <gtest/gtest.h>

namespace {

struct HardCase {
    const char* python;  // Python's codec for the bytes
    std::string name;
};

class ShortNames : public ::testing::TestWithParam<HardCase> {};

TEST_P(ShortNames, AreReadInTheirOwnPage) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", {GetParam().name}, GetParam().python);
    EXPECT_EQ(bit7ztest::namesOf(dir / "a.zip"), (std::vector<std::string>{GetParam().name}));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShortNames,
    ::testing::Values(
        // One letter past ASCII, which Windows-1250 reads as a letter too: the DOS pages that
        // zips made on Windows in the West hold win.
        HardCase{"cp437", "Über.txt"}, HardCase{"cp850", "Øre.txt"}, HardCase{"cp850", "Ñandú.txt"},
        HardCase{"cp1252", "Ñandú.txt"}, HardCase{"cp437", "Müller.doc"}, HardCase{"cp1252", "Müller.doc"},
        HardCase{"cp852", "Łódź.jpg"}, HardCase{"cp1250", "Łódź.jpg"}, HardCase{"cp1250", "Dělník"},
        HardCase{"cp866", "Привет.txt"}, HardCase{"cp1251", "Привет.txt"}, HardCase{"koi8_r", "Привет.txt"},
        HardCase{"cp737", "Φωτογραφίες"}, HardCase{"cp1253", "Φωτογραφίες"}, HardCase{"cp857", "Ağaç.txt"},
        HardCase{"cp1254", "Ağaç.txt"}, HardCase{"cp862", "שלום.txt"}, HardCase{"cp1255", "שלום.txt"},
        HardCase{"cp720", "مرحبا.txt"}, HardCase{"cp1256", "مرحبا.txt"}, HardCase{"cp775", "Šiauliai.txt"},
        HardCase{"cp1257", "Šiauliai.txt"}, HardCase{"cp874", "รูปภาพ.jpg"}, HardCase{"cp932", "写真.jpg"},
        // EUC-JP's kanji read as GBK's hanzi too: kana tell a Japanese name apart.
        HardCase{"euc_jp", "夏休みの写真.jpg"}, HardCase{"gbk", "报告.doc"}, HardCase{"cp950", "報告.doc"},
        HardCase{"cp949", "사진.jpg"},
        // The bytes 0x80-0x8F, which the dense alphabets read as a run of their letters in
        // code order: no word, so zip's CP437 stands.
        HardCase{"cp437", "ÇüéâäàåçêëèïîìÄÅ"}),
    [](const ::testing::TestParamInfo<HardCase>& param) {
        return std::string(param.param.python) + "_" + std::to_string(param.index);
    });

}  // namespace
