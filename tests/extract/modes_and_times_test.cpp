// The permission bits and times an extraction into a folder gives: the stored bits less the
// umask, never set-id or sticky, a folder's after its content; bits for entries made on
// Windows from the defaults and the read-only attribute; the stored access time, or the
// modification time where there is none.
#include "extract/extract_support.h"

#include <sys/stat.h>

namespace extract_test {
namespace {

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

class ModesAndTimes : public ExtractTest {
protected:
    // A mask that takes bits off every class, so that each result shows it was applied.
    ModesAndTimes() : oldMask(::umask(027)) {}
    ~ModesAndTimes() override { ::umask(oldMask); }

    fs::path made(const std::string& name, const std::string& script) {
        const fs::path archive = dir / name;
        const auto result = fixtures::python(script, {archive.string()});
        EXPECT_EQ(result.status, 0) << result.output;
        return archive;
    }

    mode_t oldMask;
};

TEST_F(ModesAndTimes, StoredBitsLessTheUmaskAndNeverSetIdOrSticky) {
    // The read-only folder comes before its file, so the file is written into it all the same.
    const fs::path archive = made("modes.tar", R"(
import io, sys, tarfile
t = tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT)
def add(name, mode, kind=tarfile.REGTYPE, data=b'x'):
    i = tarfile.TarInfo(name)
    i.type, i.mode, i.mtime = kind, mode, 1600000000
    if kind == tarfile.REGTYPE:
        i.size = len(data)
        t.addfile(i, io.BytesIO(data))
    else:
        t.addfile(i)
add('ro', 0o555, tarfile.DIRTYPE)
add('ro/inside.txt', 0o644)
add('sticky', 0o1777, tarfile.DIRTYPE)
add('setuid', 0o4755)
add('setgid', 0o2775)
add('open', 0o666)
add('none', 0o000)
t.close()
)");
    delegate.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);

    const std::pair<const char*, mode_t> expected[] = {{"ro", 0550},     {"ro/inside.txt", 0640}, {"sticky", 0750},
                                                       {"setuid", 0750}, {"setgid", 0750},        {"open", 0640},
                                                       {"none", 0000}};
    for (const auto& [name, mode] : expected) {
        EXPECT_EQ(statusOf(dir / "out" / name).st_mode & 07777, mode) << name;
    }
    EXPECT_EQ(fixtures::readFile(dir / "out/ro/inside.txt"), "x");
}

TEST_F(ModesAndTimes, EntriesMadeOnWindowsGetTheDefaultsAndTheReadOnlyAttribute) {
    // create_system 0: attributes in the DOS form only, as a zip made on Windows holds them.
    const fs::path archive = made("windows.zip", R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w')
def add(name, attributes, data=b''):
    i = zipfile.ZipInfo(name, (2020, 1, 2, 3, 4, 6))
    i.create_system, i.external_attr = 0, attributes
    z.writestr(i, data)
add('plain.txt', 0x20, b'plain')
add('readonly.txt', 0x21, b'read only')
add('folder/', 0x10)
z.close()
)");
    delegate.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);

    EXPECT_EQ(statusOf(dir / "out/plain.txt").st_mode & 07777, 0640u);
    EXPECT_EQ(statusOf(dir / "out/readonly.txt").st_mode & 07777, 0440u);
    EXPECT_EQ(statusOf(dir / "out/folder").st_mode & 07777, 0750u);
}

TEST_F(ModesAndTimes, StoredAccessTimeOrTheModificationTime) {
    // Folders get theirs after their content is written; the link its own, not its target's.
    const fs::path archive = made("times.tar", R"(
import io, sys, tarfile
t = tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT)
def add(name, kind, mtime, atime=None, target=''):
    i = tarfile.TarInfo(name)
    i.type, i.mtime, i.linkname = kind, mtime, target
    if atime is not None:
        i.pax_headers = {'atime': str(atime)}
    if kind == tarfile.REGTYPE:
        i.size = 4
        t.addfile(i, io.BytesIO(b'data'))
    else:
        t.addfile(i)
add('d', tarfile.DIRTYPE, 1500000000, 1400000000)
add('d/with-atime.txt', tarfile.REGTYPE, 1600000000, 1300000000)
add('without-atime.txt', tarfile.REGTYPE, 1600000000)
add('link', tarfile.SYMTYPE, 1200000000, 1100000000, 'without-atime.txt')
t.close()
)");
    delegate.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);

    const struct {
        const char* name;
        std::int64_t accessed;
        std::int64_t modified;
    } expected[] = {{"d", 1400000000, 1500000000},
                    {"d/with-atime.txt", 1300000000, 1600000000},
                    {"without-atime.txt", 1600000000, 1600000000},
                    {"link", 1100000000, 1200000000}};
    for (const auto& c : expected) {
        const struct stat status = statusOf(dir / "out" / c.name);
        EXPECT_EQ(status.st_atim.tv_sec, c.accessed) << c.name;
        EXPECT_EQ(status.st_mtim.tv_sec, c.modified) << c.name;
    }
}

TEST_F(ModesAndTimes, FarTimesSaturateAndTimesBefore1970KeepTheirSign) {
    // 2^40 s lies beyond the engine's signed count since 1970; the file system clamps it to its
    // latest time, where GNU tar's extraction of the same archive lands too.
    const fs::path archive = made("far.tar", R"(
import io, sys, tarfile
t = tarfile.open(sys.argv[1], 'w', format=tarfile.PAX_FORMAT)
for name, mtime in (('far', 2**40), ('early', -1000000000)):
    i = tarfile.TarInfo(name)
    i.size, i.mtime = 1, mtime
    t.addfile(i, io.BytesIO(b'x'))
t.close()
)");
    delegate.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    fs::create_directories(dir / "by-tar");
    const auto tar = fixtures::run({"tar", "-xf", archive.string(), "-C", (dir / "by-tar").string()});
    ASSERT_EQ(tar.status, 0) << tar.output;

    const struct stat far = statusOf(dir / "out/far");
    EXPECT_GT(far.st_mtim.tv_sec, std::int64_t{1} << 33);
    EXPECT_EQ(far.st_mtim.tv_sec, statusOf(dir / "by-tar/far").st_mtim.tv_sec);
    EXPECT_EQ(statusOf(dir / "out/early").st_mtim.tv_sec, -1000000000);
}

}  // namespace
}  // namespace extract_test
