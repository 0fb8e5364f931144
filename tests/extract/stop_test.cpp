// A Progress callback answering false stops every kind of extraction, and the stop is
// reported.
#include "extract/extract_support.h"
#include "fixtures/dmg_image.h"

#include <sstream>

namespace extract_test {
namespace {

class StopTest : public ExtractTest {
protected:
    StopTest() {
        for (const auto& [path, content] : files) {
            fixtures::writeFile(dir / "tree" / path, content);
        }
        const auto made =
            fixtures::run({"tar", "cf", tar.string(), "-C", (dir / "tree").string(), "one.bin", "two.bin"});
        EXPECT_EQ(made.status, 0) << made.output;
        // -k keeps data.tar beside the new data.tar.bz2; without it bzip2 would delete the tar
        // that the unstaged cases extract directly.
        const auto packed = fixtures::run({"bzip2", "-k", tar.string()});
        EXPECT_EQ(packed.status, 0) << packed.output;

        const fs::path fat = dir / "part.fat";
        // The size is in kilobytes: the two files take 1,200,000 bytes, about 1172 KB, so an image
        // of 1024 KB would be too small.
        fixtures::run({"mkfs.fat", "-C", fat.string(), "2048"});
        for (const auto& [path, content] : files) {
            fixtures::run({"mcopy", "-i", fat.string(), (dir / "tree" / path).string(), "::" + path});
        }
        fixtures::writeFile(dmg, fixtures::dmgImage({{"DOS_FAT_32", fixtures::readBytes(fat)}}));
        recorder.progressDefault = false;
    }

    // These members are initialised in this order before the constructor body runs, which is why
    // the body can already use the files and the paths.
    const Entries files = {{"one.bin", fixtures::randomData(600000, 1)}, {"two.bin", fixtures::randomData(600000, 2)}};
    const fs::path tar = dir / "data.tar";
    const fs::path dmg = dir / "disk.dmg";
    const fs::path out = dir / "out";
};

TEST_F(StopTest, EveryKindOfExtractionStopsAndReports) {
    // The lambdas below hold these targets by reference. The buffer serves two cases, so it is
    // checked once, after the loop.
    std::vector<unsigned char> buffer;
    std::ostringstream stream;
    std::map<std::wstring, std::vector<unsigned char>> map;
    const fs::path bz2 = dir / "data.tar.bz2";
    const std::vector<std::tuple<std::string, std::function<void()>, fs::path>> cases = {
        {"to folder", [&] { delegate.Extract(w(tar), w(out)); }, tar},
        {"staged tar.bz2", [&] { delegate.Extract(w(bz2), w(out)); }, bz2},
        {"staged dmg", [&] { delegate.Extract(w(dmg), w(out)); }, dmg},
        {"to buffer", [&] { delegate.Extract(w(tar), buffer, 1); }, tar},
        {"to stream", [&] { delegate.Extract(w(tar), stream, 1); }, tar},
        {"to map", [&] { delegate.Extract(w(tar), map); }, tar},
        {"matching to folder", [&] { delegate.ExtractMatching(w(tar), L"*", w(out), bit7z::FilterPolicy::Include); },
         tar},
        {"matching to buffer", [&] { delegate.ExtractMatching(w(tar), L"two*", buffer, bit7z::FilterPolicy::Include); },
         tar},
        {"items",
         [&] {
             delegate.ExtractItems(w(tar), {0, 1}, w(out));
         },
         tar},
    };
    for (const auto& [name, operation, archive] : cases) {
        // Files left by an earlier case would otherwise be counted against the next one.
        fs::remove_all(out);
        recorder.calls.clear();
        operation();
        const auto reports = recorder.only("exception(");
        ASSERT_EQ(reports.size(), 1u) << name << testing::PrintToString(recorder.calls);
        EXPECT_EQ(recorder.calls.back(), reports.front()) << name;
        EXPECT_TRUE(reports.front().ends_with("," + archive.string() + ")")) << name << reports.front();
        // One progress call in all: once false is answered the host is not asked again, not even
        // in the staged cases, where more than one step could report.
        EXPECT_EQ(recorder.count("progress("), 1u) << name << testing::PrintToString(recorder.calls);
        // A stopped run may leave no folder at all or a part of the files, but not both files with
        // their full content.
        if (fs::exists(out)) {
            EXPECT_NE(fixtures::snapshot(out), files) << name;
        }
        EXPECT_EQ(stagedLeftovers(), Entries{}) << name;
    }
    EXPECT_TRUE(buffer.empty());
}

}  // namespace
}  // namespace extract_test
