// -q/--quiet and -v/--verbose on the commands that do work.
#include "tool_support.h"

#include <set>

namespace tooltest {
namespace {

using Verbosity = ToolTest;

std::set<std::string> linesOf(const std::string& text) {
    std::set<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.insert(text.substr(start, end - start));
    }
    return lines;
}

// As tar -v: one line per entry on standard output, the archive's path of each (the engine
// asks for a folder's data, and so names it, only where the format stores folders as records
// of their own: tar).
TEST_F(Verbosity, VerboseNamesEachEntryAsItIsWritten) {
    const std::set<std::string> files{"sample/a.txt", "sample/docs/b.txt", "sample/docs/img/c.bin"};
    std::set<std::string> everything = files;
    everything.insert({"sample", "sample/docs", "sample/docs/img"});
    for (const std::string archive : {"s.7z", "s.zip", "s.tar"}) {
        SCOPED_TRACE(archive);
        const ToolRun compressed = runTool({"compress", "-v", path(archive), "sample"}, {}, dir.path());
        ASSERT_EQ(compressed.status, 0) << compressed.err;
        EXPECT_EQ(compressed.err, "");
        EXPECT_EQ(linesOf(compressed.out), archive == "s.tar" ? everything : files) << compressed.out;
        const ToolRun extracted = runTool({"extract", "--verbose", path(archive), path("out-" + archive)});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        EXPECT_EQ(extracted.err, "");
        EXPECT_EQ(linesOf(extracted.out), everything) << extracted.out;
        expectSampleIn("out-" + archive);
    }
    const ToolRun plain = runTool({"extract", path("s.7z"), path("plain")});
    EXPECT_EQ(plain.out, "");
}

// Errors only: no progress line even on a terminal, the failures still said.
TEST_F(Verbosity, QuietDrawsNoProgressButReportsFailures) {
    fixtures::writeFile(dir / "big.bin", fixtures::randomData(4 << 20, 7));
    for (const std::string flag : {"-q", "--quiet"}) {
        SCOPED_TRACE(flag);
        fs::remove(dir / "big.7z");
        TerminalSession compressing({"compress", flag, path("big.7z"), path("big.bin")});
        EXPECT_EQ(compressing.wait(), 0) << compressing.output();
        EXPECT_EQ(compressing.output(), "");
        // Into a fresh folder each time: on a terminal an existing file is asked about.
        fs::remove_all(dir / "out");
        TerminalSession extracting({"extract", flag, path("big.7z"), path("out")});
        EXPECT_EQ(extracting.wait(), 0) << extracting.output();
        EXPECT_EQ(extracting.output(), "");
    }
    const ToolRun failed = runTool({"extract", "-q", path("missing.7z"), path("out")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("arcbridge: " + path("missing.7z") + ": "), std::string::npos) << failed.err;
    EXPECT_EQ(runTool({"extract", "-q", "-v", path("big.7z"), path("out")}).status, 2);
}

}  // namespace
}  // namespace tooltest
