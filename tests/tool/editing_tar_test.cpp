// rename in a tar keeps every header field (owners past seven octal digits, long owner names,
// pax times) and renames the targets of hard links with the paths they name, in every tar
// format GNU tar writes, and for new paths that no longer fit the ustar fields (a pax record
// then holds them, in a ustar archive too).
#include "tool_support.h"

#include <sstream>

namespace tooltest {
namespace {

class EditingTar : public ToolTest {
protected:
    // Every member as "name type link uid gid uname mtime", one a line, read by Python.
    std::string members(const std::string& archive) {
        const auto read = fixtures::python(R"(
import sys, tarfile
for m in tarfile.open(sys.argv[1]):
    print(m.name, m.type.decode(), m.linkname, m.uid, m.gid, m.uname, repr(m.mtime))
)",
                                           {path(archive)});
        EXPECT_EQ(read.status, 0) << read.output;
        return read.output;
    }
};

TEST_F(EditingTar, RenameKeepsHeadersAndHardLinks) {
    fixtures::writeFile(dir / "in" / "t" / "hard.txt", "hard data");
    fs::create_hard_link(dir / "in" / "t" / "hard.txt", dir / "in" / "t" / "a.txt");
    ASSERT_EQ(fixtures::run({"touch", "-d", "2020-01-01 00:00:00.123456789", path("in/t/hard.txt")}).status, 0);
    const std::string longName(150, 'n');
    const std::string longer = std::string(120, 'p') + "/" + std::string(140, 'q');
    struct Rename {
        std::string entry;  // as list --flat shows it
        std::string to;
        std::string link;  // the link's target afterwards
    };
    const std::vector<Rename> renames{
        {"t/", "u", "u/hard.txt"},
        {"t/a.txt", "t/b.txt", "t/hard.txt"},
        {"t/hard.txt", "t/" + longName, "t/" + longName},
        {"t/", longer, longer + "/hard.txt"},
    };
    for (const std::string format : {"gnu", "pax", "ustar"}) {
        const std::string original = format + ".tar";
        ASSERT_EQ(fixtures::run({"tar", "--format=" + format, "--owner=ownernamelongerthanthirtytwocharacters:300000",
                                 "--group=g:400000", "-cf", path(original), "-C", path("in"), "t"})
                      .status,
                  0);
        for (const Rename& rename : renames) {
            SCOPED_TRACE(format + ": " + rename.entry + " => " + rename.to.substr(0, 20));
            const std::string edited = "r-" + original;
            fs::copy_file(dir / original, dir / edited, fs::copy_options::overwrite_existing);
            const ToolRun listed = runTool({"list", "--flat", path(edited)});
            auto row = listed.out.find(" " + rename.entry + "\n");
            if (row == std::string::npos) {
                row = listed.out.find(" " + rename.entry + " => ");
            }
            ASSERT_NE(row, std::string::npos) << listed.out;
            const std::string index = std::to_string(std::stoi(listed.out.substr(listed.out.rfind('\n', row) + 1)));
            const ToolRun renamed = runTool({"rename", path(edited), index, rename.to});
            ASSERT_EQ(renamed.status, 0) << renamed.err;
            // Owners, names and times as they were, on every member.
            std::string expected = members(original);
            std::string got = members(edited);
            const auto fields = [](const std::string& lines) {
                std::string out;
                std::istringstream in(lines);
                for (std::string line; std::getline(in, line);) {
                    std::istringstream words(line);
                    std::string name, type, rest;
                    words >> name >> type;
                    if (type == "1") {
                        words >> rest;  // the link target, compared on its own
                    }
                    std::getline(words, rest);
                    out += type + rest + "\n";
                }
                return out;
            };
            EXPECT_EQ(fields(got), fields(expected));
            EXPECT_NE(got.find(" 1 " + rename.link + " "), std::string::npos) << got;
            // GNU tar makes the link, and so does our extract, with the data.
            fs::remove_all(dir / "x");
            fs::create_directories(dir / "x");
            const auto gnu = fixtures::run({"tar", "-xf", path(edited), "-C", path("x")});
            EXPECT_EQ(gnu.status, 0) << gnu.output;
            fs::remove_all(dir / "y");
            ASSERT_EQ(runTool({"extract", path(edited), path("y")}).status, 0);
            EXPECT_EQ(fixtures::readFile(dir / "y" / rename.link), "hard data");
            EXPECT_EQ(fs::hard_link_count(dir / "y" / rename.link), 2U);
            EXPECT_EQ(fixtures::sevenZip({"t", path(edited)}).status, 0);
        }
    }
}

}  // namespace
}  // namespace tooltest
