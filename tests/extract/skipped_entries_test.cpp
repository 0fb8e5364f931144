// An entry whose name the file system cannot take stops nothing: every way into a folder
// writes the entries before and after it, and reports once, at the end, which entry was
// skipped and why.
#include "extract/extract_support.h"

#include <functional>

namespace extract_test {
namespace {

using bit7z::FilterPolicy;

const std::string kLongName = std::string(300, 'n') + ".txt";

struct Way {
    const char* label;
    std::function<void(Bit7zDelegate&, const std::wstring& archive, const std::wstring& out, const std::wstring& alt)>
        run;
    int code;
    Entries out;
    Entries alt;
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.label; }

// A zip of the entries (name, text) in this order.
void makeZip(const fs::path& archive, const Entries& entries) {
    std::string script = "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n";
    for (const auto& [name, text] : entries) {
        script += "    z.writestr('" + name + "', '" + text + "')\n";
    }
    const auto made = fixtures::python(script, {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
}

class SkippedEntriesTest : public ExtractTest, public ::testing::WithParamInterface<Way> {};

TEST_P(SkippedEntriesTest, WritesTheOthersAndReportsTheFirstSkipOnce) {
    const fs::path archive = dir / "long.zip";
    makeZip(archive, {{"first.txt", "first"}, {kLongName, "long"}, {"last.txt", "last"}});
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "alt");
    recorder.decisions = {1, 1, 3};

    GetParam().run(delegate, w(archive), w(dir / "out"), w(dir / "alt"));

    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(
        recorder.calls.back(),
        exception(GetParam().code, "Failed to create the output file: " + kLongName + ": File name too long", archive));
    EXPECT_EQ(fixtures::snapshot(dir / "out"), GetParam().out);
    EXPECT_EQ(fixtures::snapshot(dir / "alt"), GetParam().alt);
}

const Entries kBoth{{"first.txt", "first"}, {"last.txt", "last"}};

INSTANTIATE_TEST_SUITE_P(
    Ways, SkippedEntriesTest,
    ::testing::Values(
        // Checked through the hidden folder.
        Way{"Extract", [](Bit7zDelegate& d, auto& a, auto& o, auto&) { d.Extract(a, o); }, 36, kBoth, {}},
        // Straight into the folder.
        Way{"ExtractWithAStoredPassword",
            [](Bit7zDelegate& d, auto& a, auto& o, auto&) {
                d.setUnCompressPassword(L"unused");
                d.Extract(a, o);
            },
            36,
            kBoth,
            {}},
        Way{"ExtractItems",
            [](Bit7zDelegate& d, auto& a, auto& o, auto&) {
                d.ExtractItems(a, {0, 1, 2}, o);
            },
            -1,
            kBoth,
            {}},
        Way{"ExtractMatching",
            [](Bit7zDelegate& d, auto& a, auto& o, auto&) { d.ExtractMatching(a, L"*.txt", o, FilterPolicy::Include); },
            -1,
            kBoth,
            {}},
        // The skip is in the batch into the other folder; the batch into the main one still runs.
        Way{"Extractex",
            [](Bit7zDelegate& d, auto& a, auto& o, auto& alt) { d.Extractex(a, o, alt); },
            36,
            {{"last.txt", "last"}},
            {{"first.txt", "first"}}}),
    [](const auto& row) { return std::string(row.param.label); });

// The host hears that the batch into the other folder is done: it wrote all it could.
TEST_F(ExtractTest, TheInteractiveBatchWithASkipIsStillDone) {
    const fs::path archive = dir / "long.zip";
    makeZip(archive, {{kLongName, "long"}, {"after.txt", "after"}});
    recorder.decisions = {2, 2};
    delegate.Extractex(w(archive), w(dir / "out"), w(dir / "alt"));
    EXPECT_EQ(recorder.count("done(true)"), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.count("exception("), 1u);
    EXPECT_EQ(fixtures::snapshot(dir / "alt"), (Entries{{"after.txt", "after"}}));
}

}  // namespace
}  // namespace extract_test
