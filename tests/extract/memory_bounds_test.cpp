// Extraction into memory trusts the size an entry declares only as far as its data bear it
// out, fails like any other failure when memory runs out, and changes the caller's map only
// when the whole run succeeds.
#include "extract/extract_support.h"
#include "fixtures/child_process.h"

#include <unistd.h>

#include <fstream>
#include <map>

namespace extract_test {
namespace {

using Bytes = std::vector<unsigned char>;
using EntryMap = std::map<std::wstring, Bytes>;

const std::string failed = "Failed to extract the archive";
// The first entry of the lying zip is found short.
const std::string failedShort = failed + ": unexpected end of data in e00000.txt";

// Stored entries of ten bytes whose local and central headers declare another size; the
// engine finds each one short and fails the run.
const char* const makeLyingZip = R"(
import io, struct, sys, zipfile
path, count, declared = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
buffer = io.BytesIO()
with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as archive:
    for i in range(count):
        archive.writestr("e%05d.txt" % i, b"0123456789")
data = bytearray(buffer.getvalue())
for signature, offset in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
    at = data.find(signature)
    while at >= 0:
        struct.pack_into("<I", data, at + offset, declared)
        at = data.find(signature, at + 4)
open(path, "wb").write(data)
)";

// One deflated entry of zeros that is as large as it says.
const char* const makeZerosZip = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    with archive.open("zeros.bin", "w") as entry:
        for _ in range(int(sys.argv[2])):
            entry.write(bytes(1 << 20))
)";

class MemoryBoundsTest : public ExtractTest {
protected:
    fs::path lyingZip(int count) {
        const fs::path archive = dir / ("lying-" + std::to_string(count) + ".zip");
        const auto made = fixtures::python(makeLyingZip, {archive.string(), std::to_string(count), "1073741824"});
        EXPECT_EQ(made.status, 0) << made.output;
        return archive;
    }

    fs::path zerosZip(int mebibytes) {
        const fs::path archive = dir / "zeros.zip";
        const auto made = fixtures::python(makeZerosZip, {archive.string(), std::to_string(mebibytes)});
        EXPECT_EQ(made.status, 0) << made.output;
        return archive;
    }

    const EntryMap before{{L"kept", fixtures::toBytes("host data")}, {L"e00000.txt", fixtures::toBytes("old")}};
};

// The caller's entries stay as they were, whichever of them the archive also holds.
TEST_F(MemoryBoundsTest, AFailedMapExtractionLeavesTheMapAsItWas) {
    const fs::path archive = lyingZip(3);
    EntryMap map = before;
    delegate.Extract(w(archive), map);
    EXPECT_EQ(recorder.only("exception("), std::vector<std::string>{exception(-1, failedShort, archive)});
    EXPECT_EQ(map, before);
}

TEST_F(MemoryBoundsTest, ASuccessfulMapExtractionReplacesOnlyTheArchivesEntries) {
    const fs::path archive = sevenZipArchive("two.zip", {{"e00000.txt", "new"}, {"sub/b.txt", "bravo"}}, {"-tzip"});
    EntryMap map = before;
    delegate.Extract(w(archive), map);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(map, (EntryMap{{L"kept", fixtures::toBytes("host data")},
                             {L"e00000.txt", fixtures::toBytes("new")},
                             {L"sub\\b.txt", fixtures::toBytes("bravo")}}));
}

// The process's address space now, so that a child can be given a little more than it uses.
std::uint64_t addressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// In a child limited to 64 MiB more than it uses: thousands of entries that each declare a
// gibibyte must not reserve it (the run fails on their short data, not on memory), and an
// entry truly larger than the memory fails the run with one report. Nothing escapes the
// facade, and the caller's outputs keep what they held. (The buffer form tests the archive
// before it extracts, so a short entry never reaches its output.)
TEST_F(MemoryBoundsTest, DeclaredAndRealSizesBeyondTheMemoryFailWithOneReport) {
    if (fixtures::sanitizedBuild()) {
        GTEST_SKIP() << "no address-space limit can be set under the sanitizers";
    }
    const fs::path lying = lyingZip(2000);
    const fs::path zeros = zerosZip(128);
    struct Case {
        std::string label;
        fs::path archive;
        bool toMap;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"declared sizes into a map", lying, true, failedShort},
        {"real data into a map", zeros, true, failed + ": Not enough memory"},
        {"real data into a buffer", zeros, false, failed + ": Not enough memory"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        recorder.calls.clear();
        const fixtures::ChildOutcome outcome = fixtures::inChild(
            [&] {
                EntryMap map = before;
                Bytes buffer = fixtures::toBytes("host data");
                if (test.toMap) {
                    delegate.Extract(w(test.archive), map);
                } else {
                    delegate.Extract(w(test.archive), buffer, 0);
                }
                std::string report = testing::PrintToString(recorder.only("exception("));
                report += map == before && buffer == fixtures::toBytes("host data") ? " kept" : " changed";
                return report;
            },
            {.fileSize = {}, .addressSpace = addressSpaceInUse() + (std::uint64_t{64} << 20)});
        ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
        EXPECT_EQ(outcome.report,
                  testing::PrintToString(std::vector<std::string>{exception(-1, test.message, test.archive)}) +
                      " kept");
    }
}

}  // namespace
}  // namespace extract_test
