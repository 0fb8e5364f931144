// The POSIX modes and owners the catalogue gives per entry, as each archive stores them.
#include "catalogue_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

using catalogue_test::readInto;

// "mode uid gid user group" with "-" for each field the archive does not store.
std::string shown(const EntryPermissions& permissions) {
    const auto number = [](const std::optional<std::uint32_t>& value, bool octal) {
        if (!value) {
            return std::string("-");
        }
        char text[16];
        std::snprintf(text, sizeof text, octal ? "%o" : "%u", *value);
        return std::string(text);
    };
    const auto name = [](const std::optional<std::wstring>& value) {
        return value ? fixtures::narrow(*value) : std::string("-");
    };
    return number(permissions.mode, true) + " " + number(permissions.uid, false) + " " +
           number(permissions.gid, false) + " " + name(permissions.user) + " " + name(permissions.group);
}

// Each entry's path ("/" for "\") with what entryPermissions gives for it.
std::map<std::string, std::string> permissionsByPath(CFileManger& catalogue) {
    std::map<std::string, std::string> found;
    for (const auto& [index, entry] : CatalogueInternals::nodes(catalogue)) {
        std::string path = fixtures::narrow(entry.fullPath);
        std::replace(path.begin(), path.end(), '\\', '/');
        found[path] = shown(catalogue.entryPermissions(index));
    }
    return found;
}

struct Case {
    const char* name;
    const char* archive;
    const bit7z::BitInFormat* format;
    std::map<std::string, std::string> expected;
};

class CataloguePermissions : public ::testing::Test {
protected:
    void SetUp() override {
        // A tar with names, with numbers only (no names stored), a set-id file and an owner
        // id too large for the ustar field (a pax record); a zip made on Unix and one made on
        // DOS; a 7z of files made here.
        const auto made = fixtures::python(R"(
import sys, tarfile, zipfile, io
out = sys.argv[1]
def add(t, name, mode, uid, gid, uname, gname, kind=tarfile.REGTYPE, data=b'x'):
    i = tarfile.TarInfo(name); i.type = kind; i.mode = mode; i.uid = uid; i.gid = gid
    i.uname = uname; i.gname = gname
    if kind == tarfile.REGTYPE:
        i.size = len(data); t.addfile(i, io.BytesIO(data))
    else:
        t.addfile(i)
with tarfile.open(out + '/owners.tar', 'w', format=tarfile.PAX_FORMAT) as t:
    add(t, 'd', 0o750, 1000, 100, 'alice', 'users', tarfile.DIRTYPE)
    add(t, 'd/run', 0o4755, 0, 0, 'root', 'wheel')
    add(t, 'd/numeric', 0o600, 1234, 5678, '', '')
    add(t, 'd/big', 0o644, 3000000000, 70000, 'bob', 'staff')
with zipfile.ZipFile(out + '/unix.zip', 'w') as z:
    i = zipfile.ZipInfo('bin/tool'); i.create_system = 3; i.external_attr = 0o100755 << 16
    z.writestr(i, 'x')
with zipfile.ZipFile(out + '/dos.zip', 'w') as z:
    i = zipfile.ZipInfo('a.txt'); i.create_system = 0; i.external_attr = 0x20
    z.writestr(i, 'x')
)",
                                           {dir.path().string()});
        ASSERT_EQ(made.status, 0) << made.output;
        catalogue_test::writeTree(dir / "in", {{"s/secret.txt", "s"}});
        ASSERT_EQ(::chmod((dir / "in" / "s" / "secret.txt").c_str(), 0640), 0);
        ASSERT_EQ(::chmod((dir / "in" / "s").c_str(), 0711), 0);
        catalogue_test::sevenZipOrFail({"a", (dir / "made.7z").string(), "s"}, dir / "in");
    }

    fixtures::TempDir dir;
};

TEST_F(CataloguePermissions, EachEntryHasWhatItsArchiveStores) {
    const std::vector<Case> cases{
        {"tar with owners by name and number",
         "owners.tar",
         &bit7z::BitFormat::Tar,
         {{"d/", "40750 1000 100 alice users"},
          {"d/run", "104755 0 0 root wheel"},
          {"d/numeric", "100600 1234 5678 - -"},
          {"d/big", "100644 3000000000 70000 bob staff"}}},
        {"zip made on Unix: a mode, no owner",
         "unix.zip",
         &bit7z::BitFormat::Zip,
         {{"bin/tool", "100755 - - - -"}, {"bin/", "- - - - -"}}},
        {"zip made on DOS: nothing", "dos.zip", &bit7z::BitFormat::Zip, {{"a.txt", "- - - - -"}}},
        {"7z made here: modes, no owner",
         "made.7z",
         &bit7z::BitFormat::SevenZip,
         {{"s/", "40711 - - - -"}, {"s/secret.txt", "100640 - - - -"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileManger catalogue(L"test");
        readInto(catalogue, dir / c.archive, *c.format);
        EXPECT_EQ(permissionsByPath(catalogue), c.expected);
    }
}

// The table follows the load: a copy keeps it, the next load replaces it, and an index past
// the archive's items (an implicit folder, a host's entry) has nothing.
TEST_F(CataloguePermissions, FollowTheLoadAndCopies) {
    CFileManger catalogue(L"test");
    readInto(catalogue, dir / "unix.zip", bit7z::BitFormat::Zip);
    const FileInfo* implicitFolder = nullptr;
    for (const auto& [index, entry] : CatalogueInternals::nodes(catalogue)) {
        if (entry.isDir) {
            implicitFolder = &entry;
        }
    }
    ASSERT_NE(implicitFolder, nullptr);
    EXPECT_EQ(shown(catalogue.entryPermissions(implicitFolder->index)), "- - - - -");
    EXPECT_EQ(shown(catalogue.entryPermissions(999)), "- - - - -");

    readInto(catalogue, dir / "owners.tar", bit7z::BitFormat::Tar);
    const CFileManger copy(catalogue);
    CFileManger assigned(L"test");
    assigned = catalogue;
    for (const CFileManger* each : std::vector<const CFileManger*>{&catalogue, &copy, &assigned}) {
        EXPECT_EQ(shown(each->entryPermissions(1)), "104755 0 0 root wheel");
    }
    readInto(catalogue, dir / "dos.zip", bit7z::BitFormat::Zip);
    EXPECT_EQ(shown(catalogue.entryPermissions(1)), "- - - - -");
    EXPECT_EQ(shown(copy.entryPermissions(1)), "104755 0 0 root wheel");
    catalogue.clearAll();
    EXPECT_EQ(shown(catalogue.entryPermissions(0)), "- - - - -");
}

}  // namespace
