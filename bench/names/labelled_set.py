#!/usr/bin/env python3
"""A deterministic labelled set of zips made on Windows without the UTF-8 flag, over the 26 code
pages that legacy names use, for the name detection: bench/names/score.py reads it back.

    python3 labelled_set.py OUT_FOLDER [SEED]

Names come from Debian's hunspell word lists (the same packages as the library's language
table, see src/bit7z/names/generate_language_models.py, but other words: every third word from
an offset the table's sample skips), and for Chinese and Japanese, which have no such list, from
the word lists below. Each archive holds 1, 2-5, 10-50 or 200 and more names (folders, dates,
numbers, extensions and ASCII words mixed in), plus hard pairs: one short name in each of the
pages it is easily confused with. Controls: UTF-8 names without the flag (some decomposed, as
macOS writes them) and ASCII. manifest.tsv holds archive, page, group, size class and the names.
"""

import os
import random
import re
import sys
import unicodedata
import zipfile

HUNSPELL = "/usr/share/hunspell/"

PAGES = [  # page, Python codec, group, languages
    ("CP437", "cp437", "Western", ["en_US", "de_DE", "fr_FR", "es_ES", "sv_SE", "da_DK"]),
    ("CP850", "cp850", "Western", ["de_DE", "fr_FR", "es_ES", "pt_PT", "it_IT", "nl_NL"]),
    ("WINDOWS-1252", "cp1252", "Western", ["de_DE", "fr_FR", "es_ES", "pt_PT", "it_IT", "nb_NO"]),
    ("CP852", "cp852", "Central European", ["pl_PL", "cs_CZ", "sk_SK", "hu_HU", "sl_SI", "hr_HR"]),
    ("WINDOWS-1250", "cp1250", "Central European", ["pl_PL", "cs_CZ", "sk_SK", "hu_HU", "ro_RO", "hr_HR"]),
    ("CP866", "cp866", "Cyrillic", ["ru_RU", "uk_UA", "bg_BG"]),
    ("WINDOWS-1251", "cp1251", "Cyrillic", ["ru_RU", "uk_UA", "bg_BG"]),
    ("KOI8-R", "koi8_r", "Cyrillic", ["ru_RU"]),
    ("CP737", "cp737", "Greek", ["el_GR"]),
    ("WINDOWS-1253", "cp1253", "Greek", ["el_GR"]),
    ("CP857", "cp857", "Turkish", ["tr_TR"]),
    ("WINDOWS-1254", "cp1254", "Turkish", ["tr_TR"]),
    ("CP862", "cp862", "Hebrew", ["he_IL"]),
    ("WINDOWS-1255", "cp1255", "Hebrew", ["he_IL"]),
    ("CP720", "cp720", "Arabic", ["ar"]),
    ("WINDOWS-1256", "cp1256", "Arabic", ["ar"]),
    ("CP775", "cp775", "Baltic", ["lt_LT", "lv_LV", "et_EE"]),
    ("WINDOWS-1257", "cp1257", "Baltic", ["lt_LT", "lv_LV", "et_EE"]),
    ("CP874", "cp874", "Thai", ["th_TH"]),
    ("WINDOWS-1258", "cp1258", "Vietnamese", ["vi_VN"]),
    ("CP932", "cp932", "Japanese", ["ja"]),
    ("EUC-JP", "euc_jp", "Japanese", ["ja"]),
    ("GBK", "gbk", "Chinese simplified", ["zh_hans"]),
    ("GB18030", "gb18030", "Chinese simplified", ["zh_hans"]),
    ("CP950", "cp950", "Chinese traditional", ["zh_hant"]),
    ("CP949", "cp949", "Korean", ["ko_KR"]),
]

OWN_WORDS = {
    "zh_hans": "文档 报告 照片 夏天 新建文件夹 说明 会议记录 财务报表 合同 项目计划 工作总结 通知 简历 发票 客户资料 图片 音乐 "
    "视频 下载 备份 数据 统计 年度 月份 北京 上海 学习资料 论文 培训 产品介绍 张伟 王芳 李娜 刘洋 陈静 杨帆 黄磊 周杰 "
    "吴敏 徐丽 孙强 马超 朱琳 胡军 郭华 林峰 何勇 高翔 罗兰 郑爽 预算 方案 申请表 审批 考勤 工资单 销售额 采购单 库存 "
    "合作协议 用户手册 技术文档 设计稿 演示文稿 毕业论文 家庭相册 旅游 婚礼 生日 春节 国庆 寒假 课件 作业 试卷 成绩单",
    "zh_hant": "文件 報告 照片 夏天 新增資料夾 說明 會議記錄 財務報表 合約 專案計畫 工作總結 通知 履歷 發票 客戶資料 圖片 音樂 "
    "影片 下載 備份 資料 統計 年度 月份 台北 高雄 學習資料 論文 訓練 產品介紹 陳建宏 林怡君 黃志明 張淑芬 李宗翰 王美玲 "
    "預算 方案 申請表 審核 出勤 薪資單 銷售額 採購單 庫存 合作協議 使用手冊 技術文件 設計稿 簡報 畢業論文 家庭相簿 旅遊 "
    "婚禮 生日 春節 國慶 寒假 講義 作業 考卷 成績單 颱風 臺中 新竹",
    "ja": "ドキュメント 報告書 写真 夏休み 新しいフォルダー 説明書 会議録 決算書 契約書 企画書 議事録 お知らせ 履歴書 請求書 "
    "顧客リスト 画像 音楽 動画 ダウンロード バックアップ 資料 集計 年度 東京 大阪 見積書 提案書 社内報 旅行 日記 "
    "佐藤 鈴木 高橋 田中 渡辺 伊藤 山本 中村 小林 加藤 吉田 山田 予算 申請書 勤怠 給与明細 売上 発注書 在庫 業務委託契約 "
    "取扱説明書 設計書 プレゼン 卒業論文 家族アルバム 結婚式 誕生日 お正月 冬休み 教材 宿題 テスト 成績表 おすすめ "
    "まとめ ひらがな カタカナ あいさつ きろく しゃしん",
}
EXTENSIONS = [".txt", ".docx", ".xlsx", ".pdf", ".jpg", ".png", ".mp3", ".csv", ".pptx", ".zip", ""]
ASCII_WORDS = ["backup", "final", "v2", "IMG", "scan", "draft", "copy", "new", "old", "2023", "Q3"]
SIZES = [("1", [1] * 6), ("2-5", [2, 3, 4, 5, 3, 2]), ("10-50", [10, 20, 35, 50, 15, 25]), ("200+", [200, 240])]


def hunspell_words(name):
    with open(HUNSPELL + name + ".aff", "rb") as aff:
        match = re.search(rb"^SET\s+(\S+)", aff.read(), re.M)
    encoding = match.group(1).decode().replace("ISO8859", "ISO-8859") if match else "ISO-8859-1"
    with open(HUNSPELL + name + ".dic", "rb") as dic:
        lines = dic.read().decode(encoding, errors="ignore").splitlines()[1:]
    words = [re.split(r"[/\t ]", line.strip(), maxsplit=1)[0] for line in lines]
    words = [unicodedata.normalize("NFC", w) for w in words if 2 < len(w) < 16 and w.isalpha()]
    # Every third word from an offset: mostly other words than the language table's sample.
    return words[1::3]


def pool(languages, codec):
    words = []
    for language in languages:
        source = OWN_WORDS[language].split() if language in OWN_WORDS else hunspell_words(language)
        for word in source:
            try:
                if word.encode(codec).decode(codec) == word:
                    words.append(word)
            except (UnicodeEncodeError, UnicodeDecodeError):
                pass
    # Names hold at least one character past ASCII more often than not.
    rich = [w for w in words if any(ord(c) > 0x7F for c in w)]
    return rich, words


def name_of(rng, rich, words, codec):
    while True:
        parts = [rng.choice(words) for _ in range(rng.choice([0, 0, 1, 1, 2]))]
        leaf = [rng.choice(rich)]
        if rng.random() < 0.3:
            leaf.append(rng.choice(words + ASCII_WORDS))
        if rng.random() < 0.3:
            leaf.append(str(rng.choice([rng.randint(1, 99), rng.randint(1990, 2026)])))
        stem = rng.choice([" ", "_", "-"]).join(leaf)
        if rng.random() < 0.3:
            stem = stem.capitalize()
        name = "/".join(parts + [stem + rng.choice(EXTENSIONS)])
        try:
            name.encode(codec)
            return name
        except UnicodeEncodeError:
            pass


class Raw(zipfile.ZipInfo):
    def __init__(self, raw):
        super().__init__(raw.decode("latin-1"))
        self.raw = raw
        self.create_system = 0  # FAT: made on Windows

    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits & ~0x800


def write(folder, label, page, codec, group, size_class, names, manifest, form="NFC"):
    path = os.path.join(folder, label + ".zip")
    with zipfile.ZipFile(path, "w") as archive:
        for name in names:
            archive.writestr(Raw(unicodedata.normalize(form, name).encode(codec)), b"x")
    manifest.write("\t".join([path, page, group, size_class] + names) + "\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 2027)
    with open(os.path.join(folder, "manifest.tsv"), "w", encoding="utf-8") as manifest:
        pools = {}
        for page, codec, group, languages in PAGES:
            rich, words = pools[page] = pool(languages, codec)
            for size_class, counts in SIZES:
                for number, count in enumerate(counts):
                    names = set()
                    while len(names) < count:
                        names.add(name_of(rng, rich, words, codec))
                    label = "%s_%s_%d" % (page, size_class.replace("+", "plus"), number)
                    write(folder, label, page, codec, group, size_class, sorted(names), manifest)
        # Hard pairs: one short name in each page of a group that decodes it.
        for group in sorted({p[2] for p in PAGES}):
            members = [p for p in PAGES if p[2] == group]
            if len(members) < 2:
                continue
            for number in range(4):
                page, codec = members[number % len(members)][:2]
                rich = pools[page][0]
                word = rng.choice(rich) + rng.choice(EXTENSIONS)
                for other, other_codec, _, _ in members:
                    try:
                        word.encode(other_codec)
                    except UnicodeEncodeError:
                        continue
                    write(folder, "pair_%s_%d" % (other, number), other, other_codec, group, "pair", [word], manifest)
        # Controls: UTF-8 without the flag, some decomposed; ASCII.
        samples = [w for p in PAGES for w in pools[p[0]][0][:40]]
        for number in range(60):
            if number < 45:
                names = sorted({rng.choice(samples) + rng.choice(EXTENSIONS) for _ in range(rng.choice([1, 3, 12]))})
                write(folder, "utf8_%d" % number, "UTF-8", "utf-8", "Control", "control", names, manifest,
                      "NFD" if number % 3 == 0 else "NFC")
            else:
                names = sorted({rng.choice(ASCII_WORDS) + str(rng.randint(1, 999)) + ".txt" for _ in range(3)})
                write(folder, "ascii_%d" % number, "UTF-8", "ascii", "Control", "control", names, manifest)


main()
