// Formats the engine reads beyond the detection tables, self-extracting archives behind a PE or
// ELF stub or one that no handler knows, the engine's own recognition as the last resort, and
// odd entries (an rpm's payload, a nameless tar folder): detected in every mode, extracted
// into the same tree as the engine's tool extracts, catalogued with as many items as it lists.
#include "catalogue/CFileManger.h"
#include "extract/extract_support.h"
#include "fixtures/tool_listing.h"

#include <fstream>
#include <map>

namespace extract_test {
namespace {

using fixtures::run;

struct FormatCase {
    std::string file;
    std::vector<std::vector<std::string>> commands;  // run in the folder that holds src/
    const bit7z::BitInFormat* signature;  // SignatureOnly, and SignatureFirst
    const bit7z::BitInFormat* extension;  // ExtensionOnly
};

void concatenate(const fs::path& target, const std::vector<fs::path>& parts) {
    std::ofstream out(target, std::ios::binary);
    for (const fs::path& part : parts) {
        std::ifstream in(part, std::ios::binary);
        out << in.rdbuf();
    }
}

// RAR 5 and RAR 4 archives of src/ (stored), which no tool here writes: rar5.rar and rar4.rar.
constexpr const char* kMakeRar = R"(
import os, struct, zlib
files = []
for folder, _, names in sorted(os.walk('src')):
    for name in sorted(names):
        path = os.path.join(folder, name)
        files.append((path, open(path, 'rb').read()))
def vint(n):
    out = b''
    while True:
        low, n = n & 0x7F, n >> 7
        out += bytes([low | (0x80 if n else 0)])
        if not n:
            return out
def block5(body):
    size = vint(len(body))
    return struct.pack('<I', zlib.crc32(size + body)) + size + body
rar5 = b'Rar!\x1a\x07\x01\x00' + block5(vint(1) + vint(0) + vint(0))
for name, data in files:
    n = name.encode()
    fields = vint(0x04) + vint(len(data)) + vint(0o644) + struct.pack('<I', zlib.crc32(data))
    fields += vint(0) + vint(1) + vint(len(n)) + n
    rar5 += block5(vint(2) + vint(0x02) + vint(len(data)) + fields) + data
open('rar5.rar', 'wb').write(rar5 + block5(vint(5) + vint(0) + vint(0)))
def block4(kind, flags, body):
    rest = struct.pack('<BHH', kind, flags, 7 + len(body)) + body
    return struct.pack('<H', zlib.crc32(rest) & 0xFFFF) + rest
rar4 = b'Rar!\x1a\x07\x00' + block4(0x73, 0, b'\0' * 6)
for name, data in files:
    n = name.encode()
    fields = struct.pack('<IIBIIBBHI', len(data), len(data), 3, zlib.crc32(data), 0x21, 20, 0x30, len(n), 0o100644 << 16)
    rar4 += block4(0x74, 0x8000, fields + n) + data
open('rar4.rar', 'wb').write(rar4 + block4(0x7B, 0x4000, b''))
)";

class EngineFormatsTest : public ExtractTest {
protected:
    EngineFormatsTest() {
        fixtures::writeFile(dir / "src/notes.txt", fixtures::textData(3000));
        fixtures::writeFile(dir / "src/sub/inner.txt", fixtures::textData(500, 2));
        // A character past U+FFFF: RAR5's handler gives it as a surrogate pair.
        fixtures::writeFile(dir / "src/sub/\xF0\x9F\x91\x8B hello.txt", fixtures::textData(20, 3));
    }

    // Extraction by the facade compared with `7z x` of the same file, and the catalogue's item
    // count with `7z l`.
    void expectSameAsTheTool(const fs::path& archive) {
        const fs::path ours = dir / ("ours-" + archive.filename().string());
        const fs::path tools = dir / ("tool-" + archive.filename().string());
        recorder.calls.clear();
        delegate.Extract(w(archive), w(ours));
        EXPECT_TRUE(recorder.only("exception(").empty()) << archive << ": " << recorder.calls.back();
        const auto result = fixtures::sevenZip({"x", "-o" + tools.string(), archive.string()});
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(fixtures::snapshot(ours), fixtures::snapshot(tools)) << archive;

        CFileManger catalogue(appFolder);
        catalogue.setRunState(true);
        catalogue.Cread(w(archive), delegate.getInFormat(), nullptr, 1, L"");
        EXPECT_EQ(catalogue.getArchiveInfo().itemCount, fixtures::toolListing(archive).size()) << archive;
    }
};

TEST_F(EngineFormatsTest, FormatsBeyondTheTablesAndSelfExtractingArchives) {
    namespace F = bit7z::BitFormat;
    ASSERT_EQ(run({"tar", "-cf", "data.tar", "src"}, dir.path()).status, 0);
    ASSERT_EQ(fixtures::sevenZip({"a", "inner.7z", "src"}, dir.path()).status, 0);
    ASSERT_EQ(run({"zip", "-qr", "inner.zip", "src"}, dir.path()).status, 0);
    concatenate(dir / "sfx7z.elf", {"/bin/true", dir / "inner.7z"});
    concatenate(dir / "sfxzip.elf", {"/bin/true", dir / "inner.zip"});
    concatenate(dir / "plain.elf", {"/bin/true"});
    // A stub that only starts as a Windows program does, and one that no handler knows (the
    // shape of libarchive's test_read_format_zip_sfx): the engine's search finds the latter.
    fixtures::writeFile(dir / "stub.exe", "MZ" + fixtures::randomData(3000, 4));
    fixtures::writeFile(dir / "stub.bin", fixtures::randomData(1024, 5));
    ASSERT_EQ(run({"python3", "-c", kMakeRar}, dir.path()).status, 0);
    concatenate(dir / "sfx7z.exe", {dir / "stub.exe", dir / "inner.7z"});
    concatenate(dir / "sfxrar5.exe", {dir / "stub.exe", dir / "rar5.rar"});
    concatenate(dir / "sfxrar.elf", {"/bin/true", dir / "rar4.rar"});
    concatenate(dir / "sfxzip.bin", {dir / "stub.bin", dir / "inner.zip"});
    const FormatCase cases[] = {
        {"data.tar.zst", {{"zstd", "-q", "data.tar", "-o", "data.tar.zst"}}, &F::Zstd, &F::Zstd},
        {"data.tzst", {{"zstd", "-q", "data.tar", "-o", "data.tzst"}}, &F::Zstd, &F::Zstd},
        {"notes.txt.zst", {{"zstd", "-q", "src/notes.txt", "-o", "notes.txt.zst"}}, &F::Zstd, &F::Zstd},
        {"data.tlz", {{"sh", "-c", "xz --format=lzma -c data.tar > data.tlz"}}, &F::Lzma, &F::Lzma},
        {"sfx7z.elf", {}, &F::SevenZip, nullptr},
        {"sfxzip.elf", {}, &F::Zip, nullptr},
        {"sfx7z.exe", {}, &F::SevenZip, &F::Pe},
        {"sfxrar5.exe", {}, &F::Rar5, &F::Pe},
        {"sfxrar.elf", {}, &F::Rar, nullptr},
        {"sfxzip.bin", {}, nullptr, nullptr},
    };
    for (const FormatCase& c : cases) {
        for (const auto& command : c.commands) {
            const auto result = run(command, dir.path());
            ASSERT_EQ(result.status, 0) << command.front() << ": " << result.output;
        }
        const std::wstring path = w(dir / c.file);
        EXPECT_EQ(CFileManger::getFileType_s(path, SignatureOnly, false), c.signature) << c.file;
        EXPECT_EQ(CFileManger::getFileType_s(path, SignatureFirst, false), c.signature ? c.signature : c.extension)
            << c.file;
        EXPECT_EQ(CFileManger::getFileType_s(path, ExtensionOnly, false), c.extension) << c.file;
        expectSameAsTheTool(dir / c.file);
    }
    // A program with no archive after it stays the program it is.
    EXPECT_EQ(CFileManger::getFileType_s(w(dir / "plain.elf"), SignatureOnly, false), &F::Elf);
}

// Bytes of the program that only look like an archive's signature do not make it one.
TEST_F(EngineFormatsTest, SignatureInsideAProgramNeedsTheArchiveBehindIt) {
    std::string program = fixtures::readFile("/bin/true");
    program += std::string("7z\xBC\xAF\x27\x1C\x00\x04", 8) + std::string(24, '\x11');
    program += std::string("Rar!\x1A\x07\x01\x00", 8) + std::string(24, '\x22');
    program += std::string("Rar!\x1A\x07\x00", 7) + std::string(24, '\x33');
    program += std::string("PK\x03\x04", 4) + std::string(24, '\x44');
    fixtures::writeFile(dir / "lookalike", program);
    EXPECT_EQ(CFileManger::getFileType_s(w(dir / "lookalike"), SignatureOnly, false), &bit7z::BitFormat::Elf);
}

// The engine's recognition comes last, and a file that no handler opens is still reported once.
TEST_F(EngineFormatsTest, EngineRecognitionBeforeTheUnsupportedReport) {
    fixtures::writeFile(dir / "noise.rar", fixtures::randomData(5000));
    const fs::path out = dir / "out";
    delegate.Extract(w(dir / "noise.rar"), w(out));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{exception(-2, unsupported, dir / "noise.rar")});
    EXPECT_FALSE(fs::exists(out));

    // A tar whose first block names nothing the tables know: the engine's tar handler takes it.
    ASSERT_EQ(run({"tar", "--format=v7", "-cf", "old.tar", "src"}, dir.path()).status, 0);
    fs::rename(dir / "old.tar", dir / "old.archive");
    ASSERT_EQ(CFileManger::getFileType_s(w(dir / "old.archive"), SignatureFirst, false), nullptr);
    expectSameAsTheTool(dir / "old.archive");
    EXPECT_EQ(*delegate.getInFormat(), bit7z::BitFormat::Tar);

    // The other extraction forms ask the engine as well.
    std::map<std::wstring, std::vector<unsigned char>> items;
    delegate.Extract(w(dir / "old.archive"), items);
    EXPECT_EQ(items.count(L"src\\notes.txt"), 1u);
    delegate.ExtractMatching(w(dir / "old.archive"), L"*inner.txt", w(dir / "matching"), bit7z::FilterPolicy::Include);
    EXPECT_EQ(fixtures::readFile(dir / "matching/src/sub/inner.txt"), fixtures::textData(500, 2));
    delegate.Extractex(w(dir / "old.archive"), w(dir / "interactive"), w(dir / "other"));
    EXPECT_FALSE(recorder.items.empty());  // the host was asked about its entries
    EXPECT_TRUE(recorder.only("exception(").empty()) << recorder.calls.back();
}

// An rpm package: a lead, an empty signature header, a header naming the package and its
// payload's format, then the payload, a gzip-compressed cpio (newc) of two files.
constexpr const char* kMakeRpm = R"(
import gzip, struct, sys
def newc(entries):
    out, ino = b'', 1
    for name, data in entries + [('TRAILER!!!', b'')]:
        nb = name.encode() + b'\0'
        mode = 0o100644 if data else 0
        out += b'070701' + b''.join(b'%08X' % v for v in (ino, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(nb), 0))
        out += nb + b'\0' * (-(len(out) + len(nb)) % 4) + data
        out += b'\0' * (-len(out) % 4)
        ino += 1
    return out
def header(tags):
    index, store = b'', b''
    for tag, value in tags:
        index += struct.pack('>IIII', tag, 6, len(store), 1)
        store += value.encode() + b'\0'
    return b'\x8e\xad\xe8\x01\0\0\0\0' + struct.pack('>II', len(tags), len(store)) + index + store
lead = b'\xed\xab\xee\xdb\x03\x00' + struct.pack('>HH', 0, 1) + b'sample-1.0-1'.ljust(66, b'\0')
lead += struct.pack('>HH', 1, 5) + b'\0' * 16
signature = header([])
signature += b'\0' * (-len(signature) % 8)
main = header([(1000, 'sample'), (1001, '1.0'), (1002, '1'), (1022, 'noarch'), (1124, 'cpio'), (1125, 'gzip')])
files = [('./usr/share/sample/notes.txt', b'notes\n' * 100), ('./usr/share/sample/b.txt', b'bbb')]
sys.stdout.buffer.write(lead + signature + main + gzip.compress(newc(files), mtime=0))
)";

// What the engine's own tool makes of odd entries: an rpm gives its payload (the cpio inside
// the package's gzip stream), a tar's folder entry without a name is the output folder itself.
TEST_F(EngineFormatsTest, OddEntriesComeOutAsTheEnginesToolExtractsThem) {
    ASSERT_EQ(run({"sh", "-c", "python3 -c \"$0\" > sample.rpm", kMakeRpm}, dir.path()).status, 0);
    ASSERT_EQ(CFileManger::getFileType_s(w(dir / "sample.rpm"), SignatureOnly, false), &bit7z::BitFormat::Rpm);
    expectSameAsTheTool(dir / "sample.rpm");
    EXPECT_TRUE(fs::exists(dir / "ours-sample.rpm" / "sample-1.0-1.noarch.cpio"));

    const auto made = run({"python3", "-c", R"(
import io, tarfile
with tarfile.open('nameless.tar', 'w', format=tarfile.USTAR_FORMAT) as tar:
    folder = tarfile.TarInfo('')
    folder.type = tarfile.DIRTYPE
    tar.addfile(folder)
    file = tarfile.TarInfo('a.txt')
    file.size = 3
    tar.addfile(file, io.BytesIO(b'abc'))
)"},
                          dir.path());
    ASSERT_EQ(made.status, 0) << made.output;
    expectSameAsTheTool(dir / "nameless.tar");
    EXPECT_EQ(fixtures::snapshot(dir / "ours-nameless.tar"), (Entries{{"a.txt", "abc"}}));
}

}  // namespace
}  // namespace extract_test
