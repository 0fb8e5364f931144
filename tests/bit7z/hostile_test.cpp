// Archives that try to write outside the output folder, through "..", absolute paths, links
// stored in the archive or links planted in the output folder beforehand.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = fixtures::fs;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

void makeZip(const fs::path& archive, const std::string& entries) {
    const std::string script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for name, data, link in )" +
                               entries + R"(:
        info = zipfile.ZipInfo(name)
        if link:
            info.external_attr = 0o120777 << 16
            info.create_system = 3
        z.writestr(info, data)
)";
    const fixtures::CommandResult result = fixtures::python(script, {archive.string()});
    ASSERT_EQ(result.status, 0) << result.output;
}

void makeTar(const fs::path& archive, const std::string& entries) {
    const std::string script = R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], 'w') as t:
    for name, data, link in )" +
                               entries + R"(:
        info = tarfile.TarInfo(name)
        if link:
            info.type = tarfile.SYMTYPE if link == 'sym' else tarfile.LNKTYPE
            info.linkname = data
            t.addfile(info)
        else:
            info.size = len(data)
            t.addfile(info, io.BytesIO(data.encode()))
)";
    const fixtures::CommandResult result = fixtures::python(script, {archive.string()});
    ASSERT_EQ(result.status, 0) << result.output;
}

void extract(const bit7z::BitInFormat& format, const fs::path& archive, const fs::path& out) {
    const bit7z::BitExtractor extractor(bit7ztest::engine(), format);
    extractor.extract(fixtures::wide(archive.string()), fixtures::wide(out.string()));
}

// Everything under the folder but its sub-folders: files with their content, links as "<link>".
Snapshot filesUnder(const fs::path& folder) {
    Snapshot entries = fixtures::snapshot(folder);
    // Sub-folders are dropped so that the tests compare files and links alone; a link that
    // survived extraction stays in the list and breaks the comparison.
    std::erase_if(entries, [](const auto& entry) { return entry.second == "<dir>"; });
    return entries;
}

TEST(HostileArchives, EntryPathsNeverLeaveTheOutputFolder) {
    fixtures::TempDir dir;
    const fs::path absolute = dir / "victim/abs.txt";
    makeZip(dir / "a.zip", "[('../up.txt', 'u', 0), ('" + absolute.string() +
                               "', 'a', 0), ('a/../../x.txt', 'x', 0), ('C:/drive.txt', 'c', 0),"
                               " ('./b/./c.txt', 'b', 0), ('..', 'dots', 0), ('ok.txt', 'ok', 0)]");
    fs::create_directories(dir / "base");
    extract(bit7z::BitFormat::Zip, dir / "a.zip", dir / "base/out");

    Snapshot expected{{"out" + absolute.string(), "a"}, {"out/a/x.txt", "x"}, {"out/b/c.txt", "b"},
                      {"out/drive.txt", "c"},           {"out/ok.txt", "ok"}, {"out/up.txt", "u"}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesUnder(dir / "base"), expected);
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(dir / "up.txt"));
    EXPECT_FALSE(fs::exists(dir / "x.txt"));
}

struct LinkCase {
    const char* name;
    void (*make)(const fs::path&, const std::string&);
    const bit7z::BitInFormat& format;
    const char* kind;  // how the archive stores its link
    const char* report;
};

// A link entry that points outside, then a file written "through" it: the link is left out
// and reported, the file lands inside.
TEST(HostileArchives, LinksThatLeadOutAreLeftOut) {
    const LinkCase cases[] = {
        {"tar symlink", makeTar, bit7z::BitFormat::Tar, "'sym'", "Link target outside the output folder: link"},
        {"tar hard link", makeTar, bit7z::BitFormat::Tar, "'hard'", "Hard link to an entry not in the archive: link"},
        {"zip symlink", makeZip, bit7z::BitFormat::Zip, "1", "Link target outside the output folder: link"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempDir dir;
        fs::create_directories(dir / "outside");
        const std::string target = (dir / "outside").string();
        c.make(dir / "a.arc", "[('link', '" + target + "', " + c.kind + "), ('link/evil.txt', 'evil', 0), ('solo', '" +
                                  target + "', " + c.kind + ")]");
        try {
            extract(c.format, dir / "a.arc", dir / "out");
            ADD_FAILURE() << "the left-out links were not reported";
        } catch (const bit7z::BitSkippedItems& failure) {
            EXPECT_STREQ(failure.what(), c.report);
        }

        EXPECT_TRUE(fs::is_empty(dir / "outside"));
        EXPECT_EQ(filesUnder(dir / "out"), (Snapshot{{"link/evil.txt", "evil"}}));
    }
}

// A link at a file's place is replaced; one at a folder's place is the host's and is kept, and
// the entries below it are skipped and reported: neither is ever followed.
TEST(HostileArchives, LinksPlantedInTheOutputFolderAreNeverFollowed) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "victim.txt", "keep");
    fs::create_directories(dir / "victimdir");
    fs::create_directories(dir / "out");
    fs::create_symlink(dir / "victim.txt", dir / "out/planted.txt");
    fs::create_symlink(dir / "victimdir", dir / "out/dirlink");
    makeZip(dir / "a.zip", "[('planted.txt', 'new', 0), ('dirlink/f.txt', 'f', 0)]");
    EXPECT_EQ(bit7ztest::errorOf([&] { extract(bit7z::BitFormat::Zip, dir / "a.zip", dir / "out"); }),
              "Failed to create the output folder: dirlink/f.txt: Not a directory");

    EXPECT_EQ(fixtures::readFile(dir / "victim.txt"), "keep");
    EXPECT_TRUE(fs::is_empty(dir / "victimdir"));
    EXPECT_TRUE(fs::is_symlink(dir / "out/dirlink"));
    EXPECT_EQ(filesUnder(dir / "out"), (Snapshot{{"../victimdir", "<link>"}, {"planted.txt", "new"}}));
}

}  // namespace
