// gz, bz2 and xz hold one stream whose unpacked size the engine may not know before it ends:
// the work is reported in packed bytes, as the engine's own tool shows it. The host gets one
// TotalSize with the archive's size and fractions of it that move and end at 1.0.
#include "extract/extract_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

namespace extract_test {
namespace {

using Bytes = std::vector<unsigned char>;

class OneStreamProgressTest : public ExtractTest {
protected:
    // Data that do not compress, so that the packed size is about the data's size.
    fs::path compressed(const std::string& tool, std::size_t size) {
        const fs::path file = dir / ("data-" + tool + ".bin");
        fixtures::writeFile(file, fixtures::randomData(size));
        const auto made = fixtures::run({tool, "-1", file.string()});
        EXPECT_EQ(made.status, 0) << made.output;
        return dir / ("data-" + tool + ".bin" + (tool == "gzip" ? ".gz" : tool == "bzip2" ? ".bz2" : ".xz"));
    }

    // The progress fractions of each run, a run beginning at each TotalSize call (and at the
    // first progress call when no total came before it).
    std::vector<std::vector<double>> runs() const {
        std::vector<std::vector<double>> result;
        std::size_t fraction = 0;
        for (const std::string& call : recorder.calls) {
            if (call.starts_with("total(")) {
                result.emplace_back();
            } else if (call.starts_with("progress(")) {
                if (result.empty()) {
                    result.emplace_back();
                }
                result.back().push_back(recorder.fractions[fraction++]);
            }
        }
        return result;
    }

    static void expectEndsWhole(const std::vector<double>& fractions) {
        ASSERT_FALSE(fractions.empty());
        EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end())) << testing::PrintToString(fractions);
        EXPECT_EQ(fractions.back(), 1.0);
    }

    static bool movesInside(const std::vector<double>& fractions) {
        return std::any_of(fractions.begin(), fractions.end(), [](double f) { return f > 0.0 && f < 1.0; });
    }

    const fs::path out = dir / "out";
};

TEST_F(OneStreamProgressTest, IsMeasuredAgainstThePackedSize) {
    struct Case {
        std::string tool;
        std::size_t size;
        // The engine reads gz in steps of a mebibyte and bz2 by blocks, and the host sees
        // each step; its xz decoder tells only the end of a small single-threaded stream.
        bool moves;
    };
    for (const Case& format :
         {Case{"gzip", 1'500'000, true}, Case{"bzip2", 1'500'000, true}, Case{"xz", 100'000, false}}) {
        const fs::path archive = compressed(format.tool, format.size);
        const std::string total = "total(" + std::to_string(fs::file_size(archive)) + ")";
        Bytes buffer;
        std::map<std::wstring, Bytes> map;
        std::ostringstream stream;
        const std::vector<std::pair<std::string, std::function<void()>>> operations = {
            {"folder", [&] { delegate.Extract(w(archive), w(out)); }},  // staged for bz2
            {"buffer", [&] { delegate.Extract(w(archive), buffer, 0); }},
            {"stream", [&] { delegate.Extract(w(archive), stream, 0); }},
            {"map", [&] { delegate.Extract(w(archive), map); }},
        };
        for (const auto& [label, operation] : operations) {
            SCOPED_TRACE(format.tool + " to " + label);
            recorder.calls.clear();
            recorder.fractions.clear();
            operation();
            EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
            // One run, announced before any progress.
            EXPECT_EQ(recorder.only("total("), std::vector<std::string>{total});
            ASSERT_EQ(runs().size(), 1u) << testing::PrintToString(recorder.calls);
            const std::vector<double>& fractions = recorder.fractions;
            expectEndsWhole(fractions);
            EXPECT_EQ(movesInside(fractions), format.moves) << testing::PrintToString(fractions);
        }
        EXPECT_EQ(buffer.size(), format.size);
        EXPECT_EQ(stream.str().size(), format.size);
        ASSERT_EQ(map.size(), 1u);
        EXPECT_EQ(map.begin()->second, buffer);
    }
}

// The staged decompression of a .tar.bz2 is a run of its own before the tar's extraction.
TEST_F(OneStreamProgressTest, StagedTarBz2ReportsTheDecompressionFirst) {
    const fs::path tree = dir / "tree";
    fixtures::writeFile(tree / "data.bin", fixtures::randomData(100'000));
    const fs::path archive = dir / "tree.tar.bz2";
    const auto made = fixtures::run({"tar", "cjf", archive.string(), "-C", tree.string(), "data.bin"});
    ASSERT_EQ(made.status, 0) << made.output;
    recorder.calls.clear();

    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    const std::vector<std::string> totals = recorder.only("total(");
    ASSERT_EQ(totals.size(), 2u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(totals.front(), "total(" + std::to_string(fs::file_size(archive)) + ")");
    const std::vector<std::vector<double>> fractions = runs();
    ASSERT_EQ(fractions.size(), 2u) << testing::PrintToString(recorder.calls);
    for (const std::vector<double>& run : fractions) {
        expectEndsWhole(run);
    }
    EXPECT_EQ(fixtures::readFile(out / "data.bin").size(), 100'000u);
}

}  // namespace
}  // namespace extract_test
