// The archive changes under an extraction that is reading it: truncated or removed at the
// first progress report. The extraction either completes from what it had open or fails with
// one report; it never crashes or hangs.
#include "faults/faults_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace faults {
namespace {

struct Change {
    const char* label;
    void (*apply)(const fs::path& archive);
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.label; }

class ArchiveChanges : public ::testing::TestWithParam<Change> {};

TEST_P(ArchiveChanges, DuringExtractionEndInOneReportAtMost) {
    fixtures::TempDir dir;
    // Stored, so that reading goes on through the whole extraction.
    const fs::path archive =
        toolArchive(dir.path(), "in.7z", {{"a.bin", 300000}, {"b.bin", 300000}, {"c.bin", 300000}}, {"-mx0"});
    for (const bool toMap : {false, true}) {
        SCOPED_TRACE(toMap ? "map" : "folder");
        const fs::path copy = dir / "copy.7z";
        fs::copy_file(archive, copy, fs::copy_options::overwrite_existing);
        Host host;
        bool changed = false;
        host.onProgress = [&](double) {
            if (!changed) {
                changed = true;
                GetParam().apply(copy);
            }
            return true;
        };
        if (toMap) {
            std::map<std::wstring, std::vector<unsigned char>> entries;
            host.facade.Extract(w(copy), entries);
        } else {
            host.facade.Extract(w(copy), w(dir / "out"));
        }
        EXPECT_TRUE(changed);
        EXPECT_LE(host.reports.size(), 1U) << host.summary();
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "in.7z" || name == "copy.7z" || name == "out") << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ArchiveChanges,
    ::testing::Values(Change{"TruncatedToHalf",
                             [](const fs::path& archive) { fs::resize_file(archive, fs::file_size(archive) / 2); }},
                      Change{"TruncatedToNothing", [](const fs::path& archive) { fs::resize_file(archive, 0); }},
                      Change{"Removed", [](const fs::path& archive) { fs::remove(archive); }}),
    [](const ::testing::TestParamInfo<Change>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace faults
