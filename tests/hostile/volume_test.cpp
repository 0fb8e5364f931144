// Archives that are hostile by size: expansion bombs stopped through the Progress callback,
// very deep nesting, and many empty entries.
#include "fixtures/child_process.h"
#include "hostile/hostile_python_archives.h"
#include "hostile/hostile_support.h"

#include <gtest/gtest.h>

namespace hostile {
namespace {

std::uint64_t bytesUnder(const fs::path& folder) {
    std::uint64_t bytes = 0;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_regular_file(ignored)) {
            bytes += it->file_size(ignored);
        }
    }
    return bytes;
}

// Deflate streams of zeros made by repeating one fully flushed block of 1 MiB, so that
// gigabytes cost a few milliseconds to make. CRC-32 values of 2^k MiB of zeros are fixed.
const std::string bombPrelude = R"(
import struct, sys, zlib
MiB = 1 << 20
c = zlib.compressobj(9, zlib.DEFLATED, -15)
block = c.compress(b'\0' * MiB) + c.flush(zlib.Z_FULL_FLUSH)
CRC = {128: 0x80654151, 1024: 0x5b64c2b0, 4096: 0xd202ef8d}
def deflated(mib):
    return block * mib + b'\x03\x00'
def zip_bomb(entries, mib):
    out, central = bytearray(), bytearray()
    data = deflated(mib)
    for i in range(entries):
        name = ('zeros%02d' % i).encode()
        fields = struct.pack('<HHHHHIII', 20, 0, 8, 0, 0x21, CRC[mib], len(data), mib * MiB)
        central += b'PK\x01\x02' + struct.pack('<H', 20) + fields + struct.pack('<HHHHHII', len(name), 0, 0, 0, 0, 0, len(out)) + name
        out += b'PK\x03\x04' + fields + struct.pack('<HH', len(name), 0) + name + data
    end = b'PK\x05\x06' + struct.pack('<HHHHIIH', 0, 0, entries, entries, len(central), len(out), 0)
    open(sys.argv[1], 'wb').write(out + central + end)
)";

struct BombCase {
    const char* label;
    const char* archive;
    std::string script;
};

void PrintTo(const BombCase& bomb, std::ostream* os) { *os << bomb.label; }

class ExpansionBombs : public ::testing::TestWithParam<BombCase> {};

// Each way in stops soon after the host answers false, having written a bounded amount, and
// reports that once. The work runs in a child under a file-size and an address-space limit,
// so that an operation that does not stop fails there instead of filling the disk or memory.
TEST_P(ExpansionBombs, StopThroughTheProgressCallback) {
    constexpr std::uint64_t bound = 4 * kOutputCap;
    Sandbox sandbox;
    const fs::path archive = sandbox.build(GetParam().archive, GetParam().script);
    const auto outcome = fixtures::inChild(
        [&] {
            std::string report;
            report +=
                "folder " + std::to_string(extractToFolder(archive, sandbox.out(), Stop::AtThirdReport).exceptions);
            report += " " + std::to_string(bytesUnder(sandbox.out()) + bytesUnder(sandbox.root() / "cache") <= bound);
            std::size_t entries = 0;
            std::uint64_t bytes = 0;
            // Under the sanitizers no memory limit can be set: only the disk-bound ways run.
            if (!fixtures::sanitizedBuild()) {
                report +=
                    ", map " + std::to_string(extractToMap(archive, entries, bytes, Stop::AtThirdReport).exceptions);
                report += " " + std::to_string(bytes <= bound);
            }
            fs::remove_all(sandbox.out());
            report += ", interactive " +
                      std::to_string(
                          extractInteractive(archive, sandbox.out(), sandbox.alt(), Stop::AtThirdReport).exceptions);
            report += " " + std::to_string(bytesUnder(sandbox.out()) + bytesUnder(sandbox.alt()) +
                                               bytesUnder(sandbox.root() / "cache") <=
                                           bound);
            return report;
        },
        {.fileSize = 4 * bound, .addressSpace = 3ULL << 30});
    ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.report,
              fixtures::sanitizedBuild() ? "folder 1 1, interactive 1 1" : "folder 1 1, map 1 1, interactive 1 1");
    sandbox.checkAndReset("after the child");

    std::size_t entries = 0;
    EXPECT_EQ(readCatalogue(archive, entries).exceptions, 0);
    EXPECT_GE(entries, 1U);
}

INSTANTIATE_TEST_SUITE_P(Archives, ExpansionBombs,
                         ::testing::Values(BombCase{"GZipOfFourGiB", "zeros.gz", bombPrelude + R"(
data = b'\x1f\x8b\x08\x00\0\0\0\0\x00\x03' + deflated(4096) + struct.pack('<II', CRC[4096], 0)
open(sys.argv[1], 'wb').write(data))"},
                                           BombCase{"ZipOfOneGiBEntry", "zeros.zip", bombPrelude + "zip_bomb(1, 1024)"},
                                           BombCase{"ZipOfEightEntriesOf128MiB", "many-zeros.zip",
                                                    bombPrelude + "zip_bomb(8, 128)"}),
                         [](const ::testing::TestParamInfo<BombCase>& row) { return std::string(row.param.label); });

// The BZip2 flow decompresses into the staging folder before anything reaches the output
// folder: the host's Progress answer stops that stage too.
TEST(ExpansionBombsStaged, BZip2StopsThroughTheProgressCallback) {
    Sandbox sandbox;
    const fs::path archive = sandbox.build("zeros.bz2", R"(
import subprocess, sys
zeros = subprocess.run(['head', '-c', '64M', '/dev/zero'], stdout=subprocess.PIPE, check=True).stdout
open(sys.argv[1], 'wb').write(subprocess.run(['bzip2', '-1'], input=zeros, stdout=subprocess.PIPE, check=True).stdout))");
    const auto outcome = fixtures::inChild([&] {
        const int exceptions = extractToFolder(archive, sandbox.out(), Stop::AtThirdReport).exceptions;
        const std::uint64_t bytes = bytesUnder(sandbox.out()) + bytesUnder(sandbox.root() / "cache");
        return std::to_string(exceptions) + " " + std::to_string(bytes <= 2 * kOutputCap);
    });
    EXPECT_EQ(outcome.report, "1 1");
}

TEST(HostileVolume, DeepNestingIsExtractedInsideTheFolder) {
    Sandbox sandbox;
    // 1,800 levels: about 3,600 bytes, deeper than most tools go, yet within PATH_MAX.
    const fs::path archive = sandbox.build("deep.tar", tarPrelude + R"(
t = tar_open()
add_file(t, 'd/' * 1800 + 'deep.txt', b'deep')
t.close())");
    const auto extracted = throughEveryWayIn(sandbox, archive);
    EXPECT_EQ(holding(extracted, "deep").size(), 1U);
}

// Every level of a path becomes a folder entry holding its whole path, so memory grows with
// the square of the depth: 2,500 levels in 5 KB would cost some 50 MB, and the catalogue
// refuses them. The map extraction has no such folders and takes the entry.
TEST(HostileVolume, CatalogueOfAVeryDeepPath) {
    Sandbox sandbox;
    const fs::path archive = sandbox.build("deeper.tar", tarPrelude + R"(
t = tar_open()
add_file(t, 'd/' * 2500 + 'deep.txt', b'deep')
t.close())");
    std::size_t entries = 0;
    EXPECT_EQ(readCatalogue(archive, entries).exceptions, 1);
    EXPECT_EQ(entries, 0U);
    std::uint64_t bytes = 0;
    EXPECT_EQ(extractToMap(archive, entries, bytes).exceptions, 0);
    EXPECT_EQ(entries, 1U);
}

// The same at 50,000 levels (a 100 KB tar) would ask for some 20 GB: the catalogue refuses
// the path instead. Run in a child under a 2 GiB address-space limit, so that a regression
// ends there rather than exhausting the machine.
TEST(HostileVolume, CatalogueOfFiftyThousandLevelsStaysBounded) {
    if (fixtures::sanitizedBuild()) {
        GTEST_SKIP() << "needs an address-space limit";
    }
    Sandbox sandbox;
    const fs::path archive = sandbox.build("deepest.tar", tarPrelude + R"(
t = tar_open()
add_file(t, 'd/' * 50000 + 'deep.txt', b'deep')
t.close())");
    const auto outcome = fixtures::inChild(
        [&] {
            std::size_t entries = 0;
            return std::to_string(readCatalogue(archive, entries).exceptions);
        },
        {.fileSize = {}, .addressSpace = 2ULL << 30});
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.report, "1");
}

TEST(HostileVolume, TwentyThousandEmptyEntries) {
    constexpr std::size_t count = 20000;
    Sandbox sandbox;
    const fs::path archive = sandbox.build("empty.zip", zipPrelude + R"(
z = zip_open()
for i in range(20000):
    zip_file(z, 'e/%05d' % i, b'')
z.close())");
    EXPECT_EQ(extractToFolder(archive, sandbox.out()).exceptions, 0);
    std::size_t written = 0;
    for (const auto& entry : fs::directory_iterator(sandbox.out() / "e")) {
        written += entry.is_regular_file() && entry.file_size() == 0 ? 1 : 0;
    }
    EXPECT_EQ(written, count);
    sandbox.checkAndReset("extraction into a folder");

    std::size_t entries = 0;
    std::uint64_t bytes = 0;
    EXPECT_EQ(extractToMap(archive, entries, bytes).exceptions, 0);
    EXPECT_EQ(entries, count);
    EXPECT_EQ(readCatalogue(archive, entries).exceptions, 0);
    EXPECT_EQ(entries, count);
}

}  // namespace
}  // namespace hostile
