// The host's name encoding through the facade: every extraction form and its callbacks use the
// decoded names, an unknown encoding is reported, and clearParam restores detection.
#include "handle_support.h"

#include "fixtures/legacy_names.h"

#include <map>

namespace {

using handle_tests::HostTest;

class NameEncodingTest : public HostTest {
protected:
    void SetUp() override { fixtures::makeLegacyZip(path("legacy.zip"), {"Документы/Отчёт.txt"}, "cp866"); }
};

TEST_F(NameEncodingTest, ExtractionsAndTheirCallbacksUseTheDecodedNames) {
    facade.Extract(wide("legacy.zip"), wide("auto"));
    EXPECT_TRUE(std::filesystem::exists(path("auto/Документы/Отчёт.txt")));
    EXPECT_EQ(recorder.count("file(Документы/Отчёт.txt)") + recorder.count("file(Документы\\Отчёт.txt)"), 1u)
        << testing::PrintToString(recorder.calls);

    // The map's keys and the pattern of a matching extraction are decoded names too.
    std::map<std::wstring, std::vector<unsigned char>> entries;
    facade.Extract(wide("legacy.zip"), entries);
    EXPECT_EQ(entries.count(fixtures::wide("Документы/Отчёт.txt")) +
                  entries.count(fixtures::wide("Документы\\Отчёт.txt")),
              1u);
    facade.ExtractMatching(wide("legacy.zip"), L"*Отчёт*", wide("matching"), bit7z::FilterPolicy::Include);
    EXPECT_TRUE(std::filesystem::exists(path("matching/Документы/Отчёт.txt")));

    // The host's word wins over detection: CP866 bytes read as CP1251.
    facade.setNameEncoding(L"CP1251");
    facade.Extract(wide("legacy.zip"), wide("set"));
    ASSERT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    EXPECT_TRUE(std::filesystem::exists(path("set/„®Єг¬Ґ­вл/Ћвзсв.txt")));

    recorder.decisionDefault = 3;  // every entry into outDir
    facade.clearParam();
    facade.Extractex(wide("legacy.zip"), wide("interactive"), wide("alt"));
    EXPECT_TRUE(std::filesystem::exists(path("interactive/Документы/Отчёт.txt")));
    EXPECT_EQ(recorder.count("item(Документы\\Отчёт.txt)"), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

// The queries read names through the same setting: a tar's CP866 bytes, which tar keeps by default.
TEST_F(NameEncodingTest, TheQueriesUseTheSetting) {
    const fixtures::CommandResult tar = fixtures::python(
        "import io, sys, tarfile\n"
        "with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT, encoding='cp866') as t:\n"
        "    info = tarfile.TarInfo('Документы/отчёт.txt'); info.size = 2; t.addfile(info, io.BytesIO(b'xy'))\n",
        {path("cp866.tar").string()});
    ASSERT_EQ(tar.status, 0) << tar.output;
    facade.setNameEncoding(L"CP866");
    facade.ExtractLift(wide("cp866.tar"), wide("lift"), BitOutFormat::Tar);
    EXPECT_TRUE(std::filesystem::exists(path("lift/Документы/отчёт.txt")));
    std::wstring name;
    std::uint32_t index = 9;
    facade.GetMaxFileInfo(wide("cp866.tar"), BitOutFormat::Tar, name, index);
    EXPECT_EQ(name, fixtures::wide("отчёт.txt"));
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

TEST_F(NameEncodingTest, AnUnknownEncodingFailsTheOperationUntilCleared) {
    facade.setNameEncoding(L"KLINGON-8");
    facade.Extract(wide("legacy.zip"), wide("out"));
    ASSERT_EQ(exceptions().size(), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_NE(exceptions()[0].find("Unknown name encoding: KLINGON-8"), std::string::npos) << exceptions()[0];
    EXPECT_FALSE(std::filesystem::exists(path("out/Документы")));

    facade.clearParam();
    facade.Extract(wide("legacy.zip"), wide("out"));
    EXPECT_TRUE(std::filesystem::exists(path("out/Документы/Отчёт.txt")));
    EXPECT_EQ(exceptions().size(), 1u);
}

// The staged BZip2 flow takes the setting before it opens the stream, as every other flow: the
// names of a tarball read as its tar are decoded with it, and an unknown one refuses a plain
// stream as it refuses a gzip's.
TEST_F(NameEncodingTest, TheStagedStreamTakesTheSettingBeforeItOpens) {
    const fixtures::CommandResult made = fixtures::python(
        "import bz2, gzip, io, sys, tarfile\n"
        "with tarfile.open(sys.argv[1], 'w:bz2', format=tarfile.GNU_FORMAT, encoding='cp866') as t:\n"
        "    info = tarfile.TarInfo('Документы/отчёт.txt'); info.size = 2; t.addfile(info, io.BytesIO(b'xy'))\n"
        "open(sys.argv[2], 'wb').write(bz2.compress(b'text'))\n"
        "open(sys.argv[3], 'wb').write(gzip.compress(b'text'))\n",
        {path("cp866.tar.bz2").string(), path("notes.txt.bz2").string(), path("notes.txt.gz").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    facade.setTarballs(true);
    facade.setNameEncoding(L"CP866");
    facade.Extract(wide("cp866.tar.bz2"), wide("tarball"));
    EXPECT_EQ(fixtures::readFile(path("tarball/Документы/отчёт.txt")), "xy");
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);

    facade.setNameEncoding(L"KLINGON-8");
    for (const char* archive : {"notes.txt.bz2", "notes.txt.gz", "cp866.tar.bz2"}) {
        const std::string out = std::string("unknown-") + archive;
        recorder.calls.clear();
        facade.Extract(wide(archive), wide(out));
        ASSERT_EQ(exceptions().size(), 1u) << archive << testing::PrintToString(recorder.calls);
        EXPECT_NE(exceptions()[0].find("Unknown name encoding: KLINGON-8"), std::string::npos) << exceptions()[0];
        EXPECT_FALSE(std::filesystem::exists(path(out))) << archive;
    }
}

}  // namespace
