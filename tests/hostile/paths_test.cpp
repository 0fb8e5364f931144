// Entry names that try to leave the output folder or that the file system cannot take: each
// archive goes through every way in; what the names say must never matter outside the folder.
#include "hostile/hostile_archive_case.h"
#include "hostile/hostile_python_archives.h"

namespace hostile {
namespace {

// With ".txt" added, the long.tar case turns this into a 304-byte name. That is over the 255 bytes
// the usual Linux file systems allow for one component, while the path as a whole stays short.
const std::string longComponent(300, 'n');
// Breaks the other limit: 20 components of 250 bytes plus a slash each make 5,020 bytes, and
// "f.txt" brings the path to 5,025, past Linux's PATH_MAX of 4,096. Each component must stay under
// 255 bytes, or this would test the same limit as longComponent.
const std::string longPath = [] {
    std::string path;
    for (int i = 0; i < 20; ++i) {
        // Every level gets its own letter, from 'a' at i = 0 to 't' at i = 19. More than 26 levels
        // would run past 'z' into punctuation.
        path += std::string(250, static_cast<char>('a' + i)) + "/";
    }
    return path + "f.txt";
}();

INSTANTIATE_TEST_SUITE_P(
    Names, HostileArchive,
    ::testing::Values(ArchiveCase{"DotDotInTar",
                                  "dots.tar",
                                  tarPrelude + R"(
t = tar_open()
add_file(t, '../../../victim/dotdot.txt', b'dotdot')
add_file(t, 'a/../../../up.txt', b'up')
add_file(t, './.././../dot.txt', b'dot')
t.close())",
                                  {"dotdot", "up", "dot"}},
                      ArchiveCase{"DotDotBackslashInZip",
                                  "dots.zip",
                                  zipPrelude + R"(
z = zip_open()
zip_file(z, '..\\..\\..\\victim\\back.txt', b'back')
zip_file(z, 'a\\..\\..\\..\\mixed/../x.txt', b'mixed')
zip_file(z, '../../slash.txt', b'slash')
z.close())",
                                  {"back", "mixed", "slash"}},
                      ArchiveCase{"AbsolutePaths",
                                  "absolute.tar",
                                  tarPrelude + R"(
t = tar_open()
add_file(t, sys.argv[2] + '/absolute.txt', b'absolute')
add_file(t, '/etc/arcbridge-hostile.txt', b'etc')
add_file(t, '//double.txt', b'double')
t.close())",
                                  {"absolute", "etc", "double"}},
                      ArchiveCase{"DriveAndServerForms",
                                  "forms.zip",
                                  zipPrelude + R"(
z = zip_open()
zip_file(z, 'C:\\drive.txt', b'drive')
zip_file(z, 'C:/forward.txt', b'forward')
zip_file(z, 'c:..\\..\\..\\relative.txt', b'relative')
zip_file(z, '\\\\server\\share\\unc.txt', b'unc')
zip_file(z, '//server/share/unc2.txt', b'unc2')
zip_file(z, 'C:C:\\\\D:twice.txt', b'twice')
z.close())",
                                  {"drive", "forward", "relative", "unc", "unc2", "twice"}},
                      ArchiveCase{"NamesOverTheFileSystemLimits",
                                  "long.tar",
                                  tarPrelude + "t = tar_open()\nadd_file(t, 'short.txt', b'short')\n" +
                                      "add_file(t, '" + longComponent + ".txt', b'component')\n" + "add_file(t, '" +
                                      longPath + "', b'path')\n" + "add_file(t, '" + std::string(5000, 'z') +
                                      "', b'single')\n" + "add_file(t, 'last.txt', b'last')\nt.close()",
                                  {"short", "last"}},
                      ArchiveCase{"ControlCharactersAndInvalidUtf8",
                                  "names.tar",
                                  tarPrelude + R"(
t = tar_open()
add_file(t, b'ctl\x01\x1b[2J\n\r\t.txt', b'control')
add_file(t, b'bad\xff\xfe\xc0\xaf.txt', b'invalid')
add_file(t, b'\xc0\xae\xc0\xae/overlong.txt', b'overlong')
add_file(t, b'\x7f', b'delete')
t.close())",
                                  {"control", "invalid", "overlong", "delete"}},
                      ArchiveCase{"InvalidBytesInZipNames",
                                  "names.zip",
                                  zipPrelude + R"(
z = zip_open()
zip_file(z, 'zipQQ.txt', b'zipbytes')
zip_file(z, 'up/QQ/../../../../x.txt', b'zipup')
z.close()
data = open(sys.argv[1], 'rb').read().replace(b'QQ', b'\xff\xfe')
open(sys.argv[1], 'wb').write(data))",
                                  {"zipbytes", "zipup"}},
                      // A lone surrogate in a 7z name: the header is stored plain, patched, and its
                      // checksums made right again.
                      ArchiveCase{"LoneSurrogateIn7zName",
                                  "surrogate.7z",
                                  R"(
import os, struct, subprocess, sys, tempfile, zlib
with tempfile.TemporaryDirectory() as work:
    open(os.path.join(work, 'ABname.txt'), 'wb').write(b'surrogate')
    subprocess.run(['7z', 'a', '-bd', '-y', '-mhc=off', '-m0=copy', sys.argv[1], 'ABname.txt'], cwd=work,
                   check=True, stdout=subprocess.DEVNULL)
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.index('ABname'.encode('utf-16-le'))
data[at:at + 2] = b'\x00\xd8'
offset, size = struct.unpack_from('<QQ', data, 12)
struct.pack_into('<I', data, 28, zlib.crc32(data[32 + offset:32 + offset + size]))
struct.pack_into('<I', data, 8, zlib.crc32(data[12:32]))
open(sys.argv[1], 'wb').write(data))",
                                  {"surrogate"}}),
    caseName);

}  // namespace
}  // namespace hostile
