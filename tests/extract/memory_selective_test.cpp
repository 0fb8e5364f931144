// Extraction into memory and streams, and of entries chosen by pattern or index.
#include "extract/extract_support.h"

#include <sstream>

namespace extract_test {
namespace {

using Bytes = std::vector<unsigned char>;
using bit7z::FilterPolicy;
using fixtures::toBytes;

// Entries in this order: 0 a.txt, 1 b.doc, 2 sub (folder), 3 sub/c.txt, 4 sub/d.txt.
const char* const makeTar = R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w", format=tarfile.USTAR_FORMAT) as tar:
    for name, data in [("a.txt", b"alpha"), ("b.doc", b"bravo"), ("sub", None),
                       ("sub/c.txt", b"charlie"), ("sub/d.txt", b"delta")]:
        info = tarfile.TarInfo(name)
        if data is None:
            info.type = tarfile.DIRTYPE
            tar.addfile(info)
        else:
            info.size = len(data)
            tar.addfile(info, io.BytesIO(data))
)";

class SelectionTest : public ExtractTest {
protected:
    // The members are initialised before this body runs, so the archive path is ready for the
    // script. A failed script is only recorded here, since the ASSERT macros return and can't be
    // used in a constructor.
    SelectionTest() {
        const auto made = fixtures::python(makeTar, {archive.string()});
        EXPECT_EQ(made.status, 0) << made.output;
        recorder.calls.clear();
    }

    // The result is a list of one, so comparing it with the recorded exceptions fails both when
    // the report is missing and when a second one follows.
    std::vector<std::string> onlyReport(const std::string& text) const { return {exception(-1, text, archive)}; }

    const fs::path archive = dir / "set.tar";
    // Only a path: the fixture doesn't create the folder.
    const fs::path out = dir / "out";
};

TEST_F(SelectionTest, BufferAndStreamTakeOneEntryByIndex) {
    // The buffer starts filled to show that extraction replaces its content: the three old bytes
    // are gone and only the seven of "charlie" remain.
    Bytes buffer{1, 2, 3};
    delegate.Extract(w(archive), buffer, 3);
    EXPECT_EQ(buffer, toBytes("charlie"));

    std::ostringstream stream;
    // Unlike the buffer, a stream keeps what was written before, and the entry's bytes follow it.
    stream << "head:";
    delegate.Extract(w(archive), stream, 1);
    EXPECT_EQ(stream.str(), "head:bravo");
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_GT(recorder.count("total("), 0u);
}

TEST_F(SelectionTest, SingleEntryFailuresLeaveTheOutputUntouched) {
    // The tar holds indices 0 to 4, so 5 is the first one past the end.
    const std::string outOfRange = "Cannot extract item at the index 5";
    // The stream form reports this same text, with "buffer" in it, when the entry is a folder.
    const std::string folder = "Cannot extract item at the index 2 to the buffer";
    Bytes buffer{1};
    std::ostringstream stream;
    // All four operations share one buffer and one stream by reference, and both are checked once
    // after the loop.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
        {"buffer past the end", [&] { delegate.Extract(w(archive), buffer, 5); }, outOfRange},
        {"stream past the end", [&] { delegate.Extract(w(archive), stream, 5); }, outOfRange},
        {"buffer of a folder", [&] { delegate.Extract(w(archive), buffer, 2); }, folder},
        {"stream of a folder", [&] { delegate.Extract(w(archive), stream, 2); }, folder},
    };
    for (const auto& [name, operation, text] : cases) {
        // The recorder accumulates calls, so without this the second case would see two reports.
        recorder.calls.clear();
        operation();
        EXPECT_EQ(recorder.only("exception("), onlyReport(text)) << name;
    }
    EXPECT_EQ(buffer, Bytes{1});
    EXPECT_TRUE(stream.str().empty());
}

TEST_F(SelectionTest, MapHoldsExactlyTheFilesByPath) {
    std::map<std::wstring, Bytes> map;
    delegate.Extract(w(archive), map);
    // The folder at index 2 gets no key, and paths use backslashes although the tar stores
    // "sub/c.txt".
    const std::map<std::wstring, Bytes> expected = {{L"a.txt", toBytes("alpha")},
                                                    {L"b.doc", toBytes("bravo")},
                                                    {L"sub\\c.txt", toBytes("charlie")},
                                                    {L"sub\\d.txt", toBytes("delta")}};
    EXPECT_EQ(map, expected);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

TEST_F(SelectionTest, MatchingToFolderSelectsByPatternAndPolicy) {
    struct Case {
        std::wstring pattern;
        FilterPolicy policy;
        Entries expected;
    };
    // The star also crosses folder separators, so *.txt takes sub/c.txt. Excluding *.txt leaves
    // indices 1 and 2, hence an empty sub; in the Include cases sub doesn't match and appears only
    // as the parent of its files.
    const std::vector<Case> cases = {
        {L"*.txt",
         FilterPolicy::Include,
         {{"a.txt", "alpha"}, {"sub", "<dir>"}, {"sub/c.txt", "charlie"}, {"sub/d.txt", "delta"}}},
        {L"*.txt", FilterPolicy::Exclude, {{"b.doc", "bravo"}, {"sub", "<dir>"}}},
        {L"sub\\?.txt", FilterPolicy::Include, {{"sub", "<dir>"}, {"sub/c.txt", "charlie"}, {"sub/d.txt", "delta"}}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, or files of the previous one would show up in the snapshot.
        fixtures::TempDir target;
        recorder.calls.clear();
        delegate.ExtractMatching(w(archive), c.pattern, target.wide(), c.policy);
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(fixtures::snapshot(target.path()), c.expected) << fixtures::narrow(c.pattern);
    }
}

TEST_F(SelectionTest, MatchingToBufferTakesTheFirstSelectedEntry) {
    Bytes buffer;
    // Indices 3 and 4 match and the lower one wins. The Exclude call below leaves 1 and 2, so
    // b.doc is taken before the folder is reached.
    delegate.ExtractMatching(w(archive), L"sub\\*.txt", buffer, FilterPolicy::Include);
    EXPECT_EQ(buffer, toBytes("charlie"));
    delegate.ExtractMatching(w(archive), L"*.txt", buffer, FilterPolicy::Exclude);
    EXPECT_EQ(buffer, toBytes("bravo"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

TEST_F(SelectionTest, SelectionFailuresWriteNothing) {
    Bytes buffer{4};
    // An empty pattern fails under both policies, so excluding nothing doesn't mean taking
    // everything. With sub* the selection is 2, 3 and 4, and the folder at 2 fails the call
    // instead of being skipped for sub/c.txt.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
        {"folder, nothing matched",
         [&] { delegate.ExtractMatching(w(archive), L"*.zip", w(out), FilterPolicy::Include); },
         "Cannot extract items"},
        {"folder, empty pattern", [&] { delegate.ExtractMatching(w(archive), L"", w(out), FilterPolicy::Include); },
         "Cannot extract items"},
        {"folder, empty pattern excluded",
         [&] { delegate.ExtractMatching(w(archive), L"", w(out), FilterPolicy::Exclude); }, "Cannot extract items"},
        {"buffer, nothing matched",
         [&] { delegate.ExtractMatching(w(archive), L"*.zip", buffer, FilterPolicy::Include); },
         "Failed to extract items"},
        {"buffer, empty pattern", [&] { delegate.ExtractMatching(w(archive), L"", buffer, FilterPolicy::Exclude); },
         "Cannot extract items"},
        {"buffer, first selected is a folder",
         [&] { delegate.ExtractMatching(w(archive), L"sub*", buffer, FilterPolicy::Include); },
         "Cannot extract item at the index 2 to the buffer"},
        {"items, empty list", [&] { delegate.ExtractItems(w(archive), {}, w(out)); }, "Cannot extract items"},
        {"items, one past the end",
         [&] {
             // Index 0 is valid and 7 is not: one bad index fails the whole list.
             delegate.ExtractItems(w(archive), {0, 7}, w(out));
         },
         "Cannot extract item at the index 7"},
    };
    for (const auto& [name, operation, text] : cases) {
        recorder.calls.clear();
        operation();
        EXPECT_EQ(recorder.only("exception("), onlyReport(text)) << name;
        // This matters most for the list {0, 7}, where a.txt is the valid half and still must not
        // be written.
        EXPECT_FALSE(fs::exists(out / "a.txt")) << name;
    }
    EXPECT_EQ(buffer, Bytes{4});
}

TEST_F(SelectionTest, ItemsByIndexLandWithTheirPaths) {
    // The indices needn't be in ascending order. The folder sub is created for d.txt although
    // index 2 isn't listed, and c.txt stays out.
    delegate.ExtractItems(w(archive), {4, 0}, w(out));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"a.txt", "alpha"}, {"sub", "<dir>"}, {"sub/d.txt", "delta"}}));
}

}  // namespace
}  // namespace extract_test
