// The integrity test of a whole archive: found and opened as Extract finds and opens one (first
// volume, password rules), reported through the adapters, nothing written.
#include "handle_support.h"

#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using handle_tests::HostTest;
using testing::Contains;
using testing::HasSubstr;

class IntegrityTest : public HostTest {
protected:
    // An archive of two files made by the engine's tool; gives its path.
    fs::path make(const std::string& name, const std::vector<std::string>& options = {}) {
        file("in/a.txt", fixtures::textData(40000, 1));
        file("in/b.bin", fixtures::randomData(60000, 2));
        std::vector<std::string> args{"a"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {path(name).string(), "a.txt", "b.bin"});
        const auto made = fixtures::sevenZip(args, path("in"));
        EXPECT_EQ(made.status, 0) << made.output;
        return path(name);
    }

    std::vector<fs::path> entriesOfFolder() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(IntegrityTest, SoundArchiveReportsItsWork) {
    const fs::path archive = make("sound.7z");
    const auto before = entriesOfFolder();
    EXPECT_TRUE(facade.TestArchive(fixtures::wide(archive.string())));
    EXPECT_EQ(exceptions(), std::vector<std::string>{});
    EXPECT_EQ(recorder.count("total("), 1U);
    EXPECT_GE(recorder.count("progress("), 1U);
    EXPECT_THAT(recorder.calls, Contains("file(b.bin)"));
    EXPECT_EQ(entriesOfFolder(), before) << "the test wrote something";
}

TEST_F(IntegrityTest, FlippedDataByteFails) {
    const fs::path archive = make("damaged.zip", {"-tzip", "-mx=0"});
    auto bytes = fixtures::readBytes(archive);
    bytes[100] ^= 0x55;  // inside the first entry's stored data
    fixtures::writeFile(archive, bytes);
    EXPECT_FALSE(facade.TestArchive(fixtures::wide(archive.string())));
    ASSERT_EQ(exceptions().size(), 1U);
    EXPECT_THAT(exceptions().front(), HasSubstr(archive.string()));
}

// The password that opens an encrypted listing is asked for as the listing's (forHeaders true),
// one asked for the data alone as the data's.
TEST_F(IntegrityTest, ThePasswordQuestionSaysWhatItOpens) {
    const std::pair<std::string, bool> cases[] = {{"-mhe=on", true}, {"-mhe=off", false}};
    for (const auto& [option, forHeaders] : cases) {
        SCOPED_TRACE(option);
        const fs::path archive = make("asked" + option + ".7z", {"-psecret", option});
        std::vector<bool> asked;
        facade.setUnCompressPassword(L"");
        facade.SetFilePasswordCallback([&asked](bool headers, const std::wstring&) {
            asked.push_back(headers);
            return std::wstring(L"secret");
        });
        EXPECT_TRUE(facade.TestArchive(fixtures::wide(archive.string())));
        EXPECT_EQ(asked, std::vector<bool>{forHeaders});
    }
}

TEST_F(IntegrityTest, PasswordsFollowTheExtractionRules) {
    const fs::path archive = make("locked.7z", {"-psecret"});
    const std::wstring name = fixtures::wide(archive.string());

    facade.setUnCompressPassword(L"wrong");  // stored: the host is not asked
    EXPECT_FALSE(facade.TestArchive(name));
    EXPECT_EQ(recorder.count("password("), 0U);
    EXPECT_EQ(exceptions().size(), 1U);

    facade.setUnCompressPassword(L"");
    recorder.passwords.push_back(L"secret");
    EXPECT_TRUE(facade.TestArchive(name));
    EXPECT_EQ(recorder.only("password("), std::vector<std::string>{"password(false,)"});
    EXPECT_EQ(exceptions().size(), 1U);
}

TEST_F(IntegrityTest, SplitSetGivenByLaterVolume) {
    make("set.7z", {"-v30k", "-mx=0"});
    ASSERT_TRUE(fs::exists(path("set.7z.003")));
    EXPECT_TRUE(facade.TestArchive(wide("set.7z.003")));
    EXPECT_EQ(exceptions(), std::vector<std::string>{});
}

TEST_F(IntegrityTest, ProgressAnswerFalseStops) {
    const fs::path archive = make("stopped.7z");
    recorder.progressDefault = false;
    EXPECT_FALSE(facade.TestArchive(fixtures::wide(archive.string())));
    EXPECT_EQ(exceptions().size(), 1U);
    EXPECT_EQ(recorder.count("progress("), 1U);
}

TEST_F(IntegrityTest, NoFormatIsReported) {
    const std::wstring plain = file("plain.txt", "not an archive");
    EXPECT_FALSE(facade.TestArchive(plain));
    ASSERT_EQ(exceptions().size(), 1U);
    EXPECT_THAT(exceptions().front(), HasSubstr("exception(-2,"));
}

}  // namespace
