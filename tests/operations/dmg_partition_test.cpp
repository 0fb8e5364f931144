// The plain extractions read a DMG image through its staged partition, as Extract does: the
// partition's own entries, one report when no partition can be read, and nothing left staged.
#include "fixtures/dmg_image.h"
#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

const std::wstring kAppFolder = L"ArcBridgeTest";

fixtures::Bytes fatImage(const fs::path& dir) {
    const fs::path image = dir / "part.fat";
    EXPECT_EQ(fixtures::run({"mkfs.fat", "-C", image.string(), "1024"}).status, 0);
    fixtures::writeFile(dir / "hello.txt", "hello from fat");
    fixtures::writeFile(dir / "deep.txt", "deep");
    EXPECT_EQ(fixtures::run({"mmd", "-i", image.string(), "::sub"}).status, 0);
    EXPECT_EQ(fixtures::run({"mcopy", "-i", image.string(), (dir / "hello.txt").string(), "::hello.txt"}).status, 0);
    EXPECT_EQ(fixtures::run({"mcopy", "-i", image.string(), (dir / "deep.txt").string(), "::sub/deep.txt"}).status, 0);
    return fixtures::readBytes(image);
}

fixtures::DmgPartition partitionMap() {
    fixtures::Bytes map(512, 0);
    map[0] = 'P';
    map[1] = 'M';
    return {"Apple_partition_map", map};
}

// One plain form, run on the image; what it gave, as text.
struct Form {
    const char* name;
    std::function<std::string(Bit7zDelegate&, const std::wstring& image, const fs::path& out)> run;
};

std::string folderText(const fs::path& out) {
    std::string text;
    if (!fs::exists(out)) {
        return text;
    }
    for (const auto& [path, content] : fixtures::snapshot(out)) {
        text += path + "=" + content + " ";
    }
    return text;
}

const std::vector<Form>& forms() {
    static const std::vector<Form> all = {
        {"map",
         [](Bit7zDelegate& facade, const std::wstring& image, const fs::path&) {
             std::map<std::wstring, std::vector<unsigned char>> entries;
             facade.Extract(image, entries);
             std::string text;
             for (const auto& [path, bytes] : entries) {
                 text += fixtures::narrow(path) + "=" + std::string(bytes.begin(), bytes.end()) + " ";
             }
             return text;
         }},
        {"matching into a buffer",
         [](Bit7zDelegate& facade, const std::wstring& image, const fs::path&) {
             std::vector<unsigned char> bytes;
             facade.ExtractMatching(image, L"hello.txt", bytes, bit7z::FilterPolicy::Include);
             return std::string(bytes.begin(), bytes.end());
         }},
        {"matching into a folder",
         [](Bit7zDelegate& facade, const std::wstring& image, const fs::path& out) {
             facade.ExtractMatching(image, L"*deep*", out.wstring(), bit7z::FilterPolicy::Include);
             return folderText(out);
         }},
    };
    return all;
}

TEST(DmgPartition, PlainFormsReadTheStagedPartition) {
    fixtures::TempDir dir;
    const ScopedEnvironment cache{"XDG_CACHE_HOME", (dir / "cache").string()};
    const fs::path good = dir / "good.dmg";
    const fs::path bad = dir / "bad.dmg";
    fixtures::writeFile(good, fixtures::dmgImage({partitionMap(), {"DOS_FAT_32", fatImage(dir.path())}}));
    fixtures::writeFile(
        bad, fixtures::dmgImage({partitionMap(), {"Apple_HFS", fixtures::toBytes(fixtures::randomData(64 * 512, 5))}}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"hello.txt=hello from fat sub\\deep.txt=deep ", ""},
        {"hello from fat", ""},
        {"sub=<dir> sub/deep.txt=deep ", ""},
    };
    const fs::path staging = dir / "cache" / fixtures::narrow(kAppFolder) / "temp";
    for (std::size_t i = 0; i < forms().size(); ++i) {
        const Form& form = forms()[i];
        SCOPED_TRACE(form.name);
        for (const bool sound : {true, false}) {
            Bit7zDelegate facade{kAppFolder, Bit7ZHandleType::HandleBit7z};
            fixtures::Recorder recorder;
            recorder.installOn(facade);
            const fs::path image = sound ? good : bad;
            const fs::path out = dir / ("out" + std::to_string(i) + (sound ? "good" : "bad"));
            const std::string result = form.run(facade, image.wstring(), out);
            if (sound) {
                EXPECT_EQ(result, expected[i].first);
                EXPECT_EQ(recorder.count("exception("), 0U) << testing::PrintToString(recorder.calls);
            } else {
                EXPECT_EQ(result, expected[i].second);
                EXPECT_EQ(recorder.count("exception("), 1U) << testing::PrintToString(recorder.calls);
                EXPECT_EQ(recorder.calls.back(), "exception(-1,解压失败," + image.string() + ")");
            }
            EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging));
        }
    }
}

}  // namespace
