// The engine asks before a decoder allocates its dictionary; requests over the wrapper's
// limit are refused, and the operation fails with its own error instead of taking the memory.
#include "bit7z/archive/memorylimit.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = fixtures::fs;

// A RAR5 archive holding one compressed entry whose header declares a dictionary of
// 128 KiB << exponent (RAR 7 headers, version 1, go beyond 4 GiB). The data are not a valid
// stream: the engine asks for the dictionary before it decodes anything.
void writeRar(const fs::path& path, int version, int exponent) {
    // vint stores a number in groups of 7 bits, lowest first, with the high bit set while more
    // bytes follow: 300 becomes AC 02. block puts the length in front of a body and a CRC over
    // both in front of that. The method field packs the version in the low bits, the method from
    // bit 7 and the exponent from bit 10, so version 1 with exponent 16 gives 1 + 384 + 16384 =
    // 16769.
    const char* script = R"(
import struct, sys, zlib
def vint(n):
    out = bytearray()
    while True:
        b, n = n & 0x7f, n >> 7
        out.append(b | 0x80 if n else b)
        if not n:
            return bytes(out)
def block(body):
    h = vint(len(body)) + body
    return struct.pack('<I', zlib.crc32(h)) + h
version, exponent = int(sys.argv[2]), int(sys.argv[3])
name, data = b'big.txt', bytes(16)
method = version | (3 << 7) | (exponent << 10)
item = (vint(2) + vint(2) + vint(len(data)) + vint(4) + vint(6) + vint(0x20) + struct.pack('<I', 0)
        + vint(method) + vint(0) + vint(len(name)) + name)
with open(sys.argv[1], 'wb') as f:
    f.write(b'Rar!\x1a\x07\x01\x00' + block(vint(1) + vint(0) + vint(0)) + block(item) + data
            + block(vint(5) + vint(0) + vint(0)))
)";
    const fixtures::CommandResult result =
        fixtures::python(script, {path.string(), std::to_string(version), std::to_string(exponent)});
    ASSERT_EQ(result.status, 0) << result.output;
}

// Works the limit out again from the kernel's own figure: a machine with 16 GiB gets 4 GiB, one
// with 6 GiB gets 3 GiB.
TEST(MemoryLimit, IsTheSmallerOfFourGibibytesAndHalfTheMemory) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    // Each round reads a name and its number, and the loop stops at MemTotal with the value still
    // in kibibytes. The ignore call drops the unit at the end of the line, which would otherwise
    // be read as the next name.
    while (meminfo >> key >> kibibytes && key != "MemTotal:") {
        meminfo.ignore(64, '\n');
    }
    ASSERT_EQ(key, "MemTotal:");
    const std::uint64_t expected = std::min(std::uint64_t{4} << 30, kibibytes * 1024 / 2);
    const std::uint64_t limit = bit7z::archive::memoryUseLimit();
    EXPECT_LE(limit, expected);
    // The limit may be up to 4096 bytes lower than the value computed here, but not higher.
    EXPECT_GE(limit, expected - 4096);
}

TEST(MemoryLimit, ADictionaryOverTheLimitFailsEveryOperationWithTheMemoryError) {
    fixtures::TempDir dir;
    const fs::path archive = dir / "huge.rar";
    // 128 KiB << 16 is 8 GiB, twice the highest limit there can be, so the refusal does not depend
    // on the machine's memory.
    writeRar(archive, 1, 16);  // 8 GiB
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Rar5);
    // Runs one operation and expects it to throw. The code is checked both as the library's own
    // value and as the portable not_enough_memory, and the text only from the colon on, as the
    // words before it may differ between operations.
    const auto expectMemoryError = [](const char* operation, const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << operation << ": no exception";
        } catch (const bit7z::BitException& error) {
            EXPECT_EQ(error.code(), bit7z::BitError::MemoryLimitExceeded) << operation;
            EXPECT_EQ(error.code(), std::errc::not_enough_memory) << operation;
            EXPECT_NE(std::string(error.what()).find(": The archive needs more memory than the limit allows"),
                      std::string::npos)
                << error.what();
        }
    };
    expectMemoryError("folder", [&] { extractor.extract(fixtures::wide(archive.string()), dir.wide("out")); });
    expectMemoryError("test", [&] { extractor.test(fixtures::wide(archive.string())); });
    std::vector<std::uint8_t> buffer;
    expectMemoryError("buffer", [&] { extractor.extract(fixtures::wide(archive.string()), buffer, 0); });
    // The refusal must come before an output file is left behind.
    EXPECT_FALSE(fs::exists(dir / "out/big.txt"));
}

TEST(MemoryLimit, ADictionaryWithinTheLimitIsGrantedAndDecodingGoesOn) {
    // With a smaller limit the request would rightly be refused and the test would prove nothing;
    // a limit of exactly 2 GiB is enough.
    if (bit7z::archive::memoryUseLimit() < (std::uint64_t{2} << 30)) {
        GTEST_SKIP() << "this machine's limit is under the 2 GiB that the fixture declares";
    }
    fixtures::TempDir dir;
    const fs::path archive = dir / "large.rar";
    writeRar(archive, 0, 14);  // 2 GiB: the engine asks from this size on
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Rar5);
    // An exception is expected even though the memory is granted, because the sixteen zero bytes
    // cannot be decoded. What matters is its category: a failed operation means that decoding was
    // reached, while a refused dictionary is reported as a BitError.
    try {
        extractor.test(fixtures::wide(archive.string()));
        FAIL() << "the fixture's data are not a valid stream";
    } catch (const bit7z::BitException& error) {
        // Categories are compared by address, the identity that the standard library uses for them
        // too.
        EXPECT_EQ(&error.code().category(), &bit7z::operationCategory()) << error.code().message();
    }
}

}  // namespace
