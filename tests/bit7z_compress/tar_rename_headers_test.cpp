// The tar rename reads the members' lengths itself; where a crafted header could make it read
// them otherwise than the engine does (and so rewrite a header that the engine takes for data),
// it refuses the archive before writing anything.
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/tarrename.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

namespace {

namespace fs = fixtures::fs;

// Writes a tar of "a", one crafted member (by the case's name) and "b".
constexpr const char* kCrafted = R"(
import sys, tarfile
def seal(b):
    b = bytearray(b); b[148:156] = b'        '; b[148:156] = ('%06o\0 ' % sum(b)).encode(); return bytes(b)
def header(name, type=b'0', size=0, link='', raw_size=None):
    ti = tarfile.TarInfo(name); ti.type = type; ti.linkname = link
    b = bytearray(ti.tobuf(format=tarfile.USTAR_FORMAT))
    b[124:136] = raw_size if raw_size is not None else ('%011o\0' % size).encode()
    return seal(b)
def member(name, data=b'', **kw):
    return header(name, size=len(data), **kw) + data + b'\0' * (-len(data) % 512)
def pax(records):
    return header('./PaxHeaders/m', type=b'x', size=len(records)) + records + b'\0' * (-len(records) % 512)
case = sys.argv[2]
crafted = {
    # A hard link or a folder whose size field says 512: the engine reads no data for them,
    # so the next 512 bytes (here a header of "y" that is x's data) are not theirs.
    'link-data': [header('h', type=b'1', link='a', size=512), member('x', header('y'))],
    'folder-data': [header('d/', type=b'5', size=512), member('x', header('y'))],
    'pax-size': [pax(b'12 size=512\n'), header('m'), member('y')],
    'pax-plus': [pax(b'+14 path=mm\n'), header('m')],
    'pax-negative': [pax(b'14 path=mm\n-5 path=nn\n'), header('m')],
    # Base-256 sizes: one just below 2^64 (its blocks would wrap to none), one past 64 bits.
    'near-2^64': [header('m', raw_size=b'\x80\0\0\0' + b'\xff' * 7 + b'\xf0')],
    'past-64-bits': [header('m', raw_size=b'\x80\x01' + b'\0' * 10)],
}[case]
open(sys.argv[1], 'wb').write(b''.join([member('a', b'abc')] + crafted + [member('b', b'bee'), b'\0' * 1024]))
)";

const bit7z::compress::RawReports kReports{[](std::uint64_t) { return true; }, [](std::uint32_t) { return true; }};

struct Crafted {
    const char* name;
    std::uint32_t members;  // as the engine lists them, where it can
    const char* reason;
};

TEST(TarRenameHeaders, MembersReadOtherwiseThanByTheEngineAreRefusedBeforeWriting) {
    const std::vector<Crafted> cases{
        {"link-data", 4, "a hard link's or a folder's header gives it data"},
        {"folder-data", 4, "a hard link's or a folder's header gives it data"},
        {"pax-size", 3, "a pax header gives a member another size than its header does"},
        {"pax-plus", 3, "a pax header is damaged"},
        {"pax-negative", 3, "a pax header is damaged"},
        {"near-2^64", 3, "the archive is cut short"},
        {"past-64-bits", 3, "a header holds a number out of range"},
    };
    const fixtures::TempDir dir;
    for (const Crafted& crafted : cases) {
        SCOPED_TRACE(crafted.name);
        const fs::path archive = dir.path() / (std::string(crafted.name) + ".tar");
        const auto made = fixtures::python(kCrafted, {archive.string(), crafted.name});
        ASSERT_EQ(made.status, 0) << made.output;
        std::vector<bit7z::compress::KeptEntry> plan(crafted.members);
        for (std::uint32_t entry = 0; entry < crafted.members; ++entry) {
            plan[entry].oldIndex = entry;
        }
        plan[0].newPath = L"renamed";
        bit7z::buffer_t written;
        const auto output = bit7z::streams::BufferOutStream::create(written);
        std::string failure;
        try {
            bit7z::compress::writeRenamedTar(archive.string(), plan, 0, L"renamed", *output, kReports);
        } catch (const bit7z::BitException& error) {
            failure = error.what();
        }
        EXPECT_EQ(failure, std::string("Cannot rename in the tar: ") + crafted.reason);
        EXPECT_TRUE(written.empty());
    }
}

}  // namespace
