// Entry names stored in legacy code pages: detected over the whole archive for the formats of
// systems with code pages, decoded with the encoding the host names, kept as bytes otherwise.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_names.h"
#include "bit7z_support.h"
#include "fixtures/legacy_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

namespace fs = fixtures::fs;
using bit7ztest::engine;

using bit7ztest::namesOf;

// A labelled set of realistic names for each candidate encoding, written by Python: each line of
// the manifest is "archive<TAB>encoding<TAB>name<TAB>name...", the names in UTF-8.
constexpr const char* kLabelledSet = R"(
import os, random, sys
words = {
 'zh_hans': '文档 报告 照片 夏天 新建文件夹 说明 会议记录 财务报表 合同 项目计划 工作总结 通知 简历 发票 客户资料 图片 音乐 视频 下载 备份 数据 统计 年度 月份 北京 上海 学习资料 论文 培训 产品介绍'.split(),
 'zh_hant': '文件 報告 照片 夏天 新增資料夾 說明 會議記錄 財務報表 合約 專案計畫 工作總結 通知 履歷 發票 客戶資料 圖片 音樂 影片 下載 備份 資料 統計 年度 月份 台北 高雄 學習資料 論文 訓練 產品介紹'.split(),
 'ja': 'ドキュメント 報告書 写真 夏休み 新しいフォルダー 説明書 会議録 決算書 契約書 企画書 議事録 お知らせ 履歴書 請求書 顧客リスト 画像 音楽 動画 ダウンロード バックアップ 資料 集計 年度 東京 大阪 見積書 提案書 社内報 旅行 日記'.split(),
 'ko': '문서 보고서 사진 여름 새폴더 설명서 회의록 재무제표 계약서 기획안 업무일지 공지사항 이력서 청구서 고객명단 그림 음악 동영상 다운로드 백업 자료 통계 연도 서울 부산 견적서 제안서 사내소식 여행 일기'.split(),
 'ru': 'Документы Отчёт Фотографии Лето Новая_папка Описание Протокол_собрания Бухгалтерия Договор План_проекта Итоги Объявление Резюме Счёт Клиенты Картинки Музыка Видео Загрузки Резервная_копия Данные Статистика Годовой Москва Петербург Смета Предложение Отпуск Дневник Приказ'.split(),
 'west': 'Übersicht Größe Prüfung Bücher Änderungen Straße Grüße Café Réunion Résumé Élève Année Façade Noël Señor Niño Mañana Año Canción Información Acción Coração Ação São_Paulo Björk Smörgås Förslag Ærø Köln München'.split(),
 'central': 'Zażółć Gęśla Jaźń Łódź Kraków Gdańsk Źródła Świat Żółw Ćwiczenia Příliš Žluťoučký Kůň Úpěl Ďábelské Ódy Český_Krumlov Brno Dělník Řeka Székesfehérvár Győr Pécs Árvíztűrő Tükörfúrógép Összesítés Szöveg Bratislava Žilina Košice'.split(),
}
sets = [('cp437','west'),('cp850','west'),('cp1252','west'),('cp866','ru'),('cp1251','ru'),('koi8_r','ru'),
        ('cp932','ja'),('euc_jp','ja'),('gb18030','zh_hans'),('gbk','zh_hans'),('big5','zh_hant'),
        ('cp949','ko'),('euc_kr','ko'),('iso8859_2','central'),('cp1250','central')]
exts = ['.txt','.docx','.xlsx','.pdf','.jpg','.png','.zip','.mp3','.csv','']
rng = random.Random(19)
folder = sys.argv[1]
with open(os.path.join(folder, 'manifest.txt'), 'w', encoding='utf-8') as manifest:
    for encoding, language in sets:
        pool = []
        for w in words[language]:
            try:
                w.encode(encoding); pool.append(w)
            except UnicodeEncodeError:
                pass
        for number, count in enumerate([1, 1, 3, 5, 12, 25, 40]):
            names = set()
            while len(names) < count:
                parts = [rng.choice(pool) for _ in range(rng.choice([0, 1, 1, 2]))]
                leaf = rng.choice(pool) + rng.choice(['', ' ' + str(rng.randint(1, 2020))]) + rng.choice(exts)
                names.add('/'.join(parts + [leaf]))
            names = sorted(names)
            archive = os.path.join(folder, '%s_%d.zip' % (encoding, number))
            with zipfile.ZipFile(archive, 'w') as z:
                for name in names:
                    z.writestr(Raw(name.encode(encoding)), b'x')
            manifest.write('\t'.join([archive, encoding] + names) + '\n')
)";

TEST(NameEncoding, DetectionDecodesTheLabelledSet) {
    fixtures::TempDir dir;
    const fixtures::CommandResult made =
        fixtures::python(std::string(fixtures::kRawZipEntryPython) + kLabelledSet, {dir.path().string()});
    ASSERT_EQ(made.status, 0) << made.output;
    std::istringstream manifest(fixtures::readFile(dir / "manifest.txt"));
    std::size_t total = 0;
    std::size_t exact = 0;
    std::ostringstream misses;
    for (std::string line; std::getline(manifest, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) {
            fields.push_back(field);
        }
        const std::vector<std::string> expected(fields.begin() + 2, fields.end());
        std::wstring used;
        const std::vector<std::string> names = namesOf(fields[0], {}, &used);
        ++total;
        if (names == expected) {
            ++exact;
        } else {
            misses << "  " << fs::path(fields[0]).filename().string() << " (" << expected.size() << " names) read as "
                   << fixtures::narrow(used) << ": " << (names.empty() ? "" : names.front()) << "\n";
        }
    }
    const double share = 100.0 * static_cast<double>(exact) / static_cast<double>(total);
    std::printf("name detection: %zu of %zu archives decoded exactly (%.1f %%)\n%s", exact, total, share,
                misses.str().c_str());
    EXPECT_GE(share, 95.0) << misses.str();
}

struct SampleCase {
    const char* sample;
    const wchar_t* encoding;  // the host's setting; empty for automatic
    std::vector<std::string> names;
};

class LibrarySamples : public ::testing::TestWithParam<SampleCase> {};

// libarchive's samples, read to the names its own tests expect.
TEST_P(LibrarySamples, DecodeToTheNamesLibarchiveExpects) {
    fixtures::TempDir dir;
    const fs::path sample = fixtures::librarySample(GetParam().sample, dir.path());
    std::vector<std::string> names = namesOf(sample, GetParam().encoding);
    // The engine lists a folder that only the paths name after the files, or not at all.
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& name) { return name == "表だよ"; }),
                names.end());
    EXPECT_EQ(names, GetParam().names);
}

const std::vector<std::string> kCyrillicUpperFirst{"ПРИВЕТ", "привет"};
const std::vector<std::string> kCyrillicLowerFirst{"привет", "ПРИВЕТ"};
const std::vector<std::string> kKanji{"漢字.txt", "表.txt"};

INSTANTIATE_TEST_SUITE_P(
    Samples, LibrarySamples,
    ::testing::Values(
        // Made on Unix: their bytes are kept unless the host names the encoding.
        SampleCase{"test_read_format_zip_filename_cp866.zip", L"CP866", kCyrillicUpperFirst},
        SampleCase{"test_read_format_zip_filename_koi8r.zip", L"KOI8-R", kCyrillicLowerFirst},
        SampleCase{"test_read_format_zip_filename_cp932.zip", L"", {"表だよ/一覧表.txt", "表だよ/漢字.txt"}},
        SampleCase{"test_read_format_lha_filename_cp932.lzh", L"", kKanji},
        SampleCase{"test_read_format_cab_filename_cp932.cab", L"", {"表だよ/漢字.txt", "表だよ/一覧表.txt"}},
        SampleCase{"test_read_format_cpio_filename_cp866.cpio", L"CP866", kCyrillicUpperFirst},
        SampleCase{"test_read_format_cpio_filename_koi8r.cpio", L"KOI8-R", kCyrillicUpperFirst},
        SampleCase{"test_read_format_cpio_filename_eucjp.cpio", L"EUC-JP", kKanji},
        SampleCase{"test_read_format_gtar_filename_cp866.tar.Z", L"CP866", kCyrillicUpperFirst},
        SampleCase{"test_read_format_gtar_filename_koi8r.tar.Z", L"KOI8-R", kCyrillicLowerFirst},
        SampleCase{"test_read_format_gtar_filename_eucjp.tar.Z", L"EUC-JP", kKanji},
        SampleCase{"test_read_format_ustar_filename_cp866.tar.Z", L"CP866", kCyrillicUpperFirst},
        SampleCase{"test_read_format_ustar_filename_koi8r.tar.Z", L"KOI8-R", kCyrillicLowerFirst},
        SampleCase{"test_read_format_ustar_filename_eucjp.tar.Z", L"EUC-JP", kKanji}),
    [](const ::testing::TestParamInfo<SampleCase>& param) {
        std::string name = std::string(param.param.sample).substr(std::string("test_read_format_").size());
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// Without a setting, the names of the Unix formats are their bytes, as tar keeps them.
TEST(NameEncoding, UnixFormatsKeepTheirBytesWithoutASetting) {
    fixtures::TempDir dir;
    std::wstring used;
    const fs::path cpio = fixtures::librarySample("test_read_format_cpio_filename_eucjp.cpio", dir.path());
    EXPECT_EQ(namesOf(cpio, {}, &used), (std::vector<std::string>{"\xb4\xc1\xbb\xfa.txt", "\xc9\xbd.txt"}));
    EXPECT_EQ(used, L"UTF-8");
    const fs::path tar = fixtures::librarySample("test_read_format_ustar_filename_koi8r.tar.Z", dir.path());
    EXPECT_EQ(namesOf(tar), (std::vector<std::string>{"\xd0\xd2\xc9\xd7\xc5\xd4", "\xf0\xf2\xe9\xf7\xe5\xf4"}));
}

TEST(NameEncoding, TheHostsSettingOverridesDetectionAndDecodesTar) {
    fixtures::TempDir dir;
    // KOI8-R bytes read as CP1251 on the host's word: another text, not the detected one.
    fixtures::makeLegacyZip(dir / "koi8.zip", {"Документы/Отчёт за март.txt"}, "koi8_r");
    std::wstring used;
    EXPECT_EQ(namesOf(dir / "koi8.zip", {}, &used), (std::vector<std::string>{"Документы/Отчёт за март.txt"}));
    EXPECT_EQ(used, L"KOI8-R");
    const std::string asCp1251 = fixtures::narrow(fixtures::wide(
        fixtures::python(
            "import sys; sys.stdout.write('Документы/Отчёт за март.txt'.encode('koi8_r').decode('cp1251'))")
            .output));
    EXPECT_EQ(namesOf(dir / "koi8.zip", L"CP1251", &used), (std::vector<std::string>{asCp1251}));
    EXPECT_EQ(used, L"CP1251");

    const fixtures::CommandResult tar = fixtures::python(
        "import io, sys, tarfile\n"
        "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT, encoding='gbk') as t:\n"
        "    for name in ['文档/报告.txt', '照片.jpg']:\n"
        "        data = b'x'; info = tarfile.TarInfo(name); info.size = 1; t.addfile(info, io.BytesIO(data))\n",
        {(dir / "gbk.tar").string()});
    ASSERT_EQ(tar.status, 0) << tar.output;
    EXPECT_EQ(namesOf(dir / "gbk.tar", L"GBK"), (std::vector<std::string>{"文档/报告.txt", "照片.jpg"}));
}

TEST(NameEncoding, AnUnknownEncodingIsReported) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", {"Фото.jpg"}, "cp866");
    EXPECT_EQ(bit7ztest::errorOf([&] { namesOf(dir / "a.zip", L"NO-SUCH-CODEPAGE"); }),
              "Unknown name encoding: NO-SUCH-CODEPAGE");
    // An extractor is told after it is made; its next extraction fails the same way.
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Zip);
    extractor.setNameEncoding(L"NO-SUCH-CODEPAGE");
    EXPECT_EQ(bit7ztest::errorOf([&] { extractor.extract((dir / "a.zip").wstring(), (dir / "out").wstring()); }),
              "Unknown name encoding: NO-SUCH-CODEPAGE");
}

// Bytes that the named encoding cannot decode become U+FFFD, one for each byte given up.
TEST(NameEncoding, UndecodableBytesBecomeReplacementCharacters) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", {"ok.txt", "Фото.jpg"}, "cp866");
    const std::vector<std::string> names = namesOf(dir / "a.zip", L"ASCII");
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0], "ok.txt");
    EXPECT_EQ(names[1], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.jpg");
}

// Decoding never makes a path that leaves the output folder: the path rules run on the decoded
// names, CP932's "表" (0x95 0x5C) holds a "\" byte and names climbing out are cut back.
TEST(NameEncoding, DecodedNamesStayInsideTheOutputFolder) {
    fixtures::TempDir dir;
    fixtures::makeLegacyZip(dir / "a.zip", {"..\\..\\外.txt", "../上/表.txt", "/根/表\\表.txt"}, "cp932");
    const fs::path out = dir / "deep/out";
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Zip);
    extractor.extract((dir / "a.zip").wstring(), out.wstring());
    std::vector<std::string> everything;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (entry.is_regular_file() && entry.path() != dir / "a.zip") {
            everything.push_back(fs::relative(entry.path(), out).string());
        }
    }
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything, (std::vector<std::string>{"上/表.txt", "外.txt", "根/表/表.txt"}));
}

}  // namespace

namespace {

// Link targets name entries and files as paths do: decoded with the same encoding, so a hard
// link finds its entry and a symbolic link points at the file as it is written.
TEST(NameEncoding, LinkTargetsAreDecodedAsThePathsAre) {
    fixtures::TempDir dir;
    const fixtures::CommandResult tar = fixtures::python(
        "import io, sys, tarfile\n"
        "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT, encoding='gbk') as t:\n"
        "    info = tarfile.TarInfo('报告.txt'); info.size = 4; t.addfile(info, io.BytesIO(b'data'))\n"
        "    for kind, name in [(tarfile.LNKTYPE, '硬.txt'), (tarfile.SYMTYPE, '软.txt')]:\n"
        "        info = tarfile.TarInfo(name); info.type = kind; info.linkname = '报告.txt'; t.addfile(info)\n",
        {(dir / "gbk.tar").string()});
    ASSERT_EQ(tar.status, 0) << tar.output;
    bit7z::BitExtractor extractor(engine(), bit7z::BitFormat::Tar);
    extractor.setNameEncoding(L"GBK");
    extractor.extract((dir / "gbk.tar").wstring(), (dir / "out").wstring());
    EXPECT_EQ(fixtures::readFile(dir / "out/硬.txt"), "data");
    EXPECT_EQ(fs::read_symlink(dir / "out/软.txt"), fs::path("报告.txt"));
    EXPECT_EQ(fixtures::readFile(dir / "out/软.txt"), "data");
}

}  // namespace
