// Symbolic links that could lead a later write, or a reader, out of the output folder: none is
// made, the other entries are, and the run reports once, naming the first link left out.
// Every way in then keeps the sandbox's rules (nothing outside touched, no link leads out).
#include "hostile/hostile_python_archives.h"
#include "hostile/hostile_support.h"

#include <gtest/gtest.h>

namespace hostile {
namespace {

struct LinkCase {
    const char* label;
    std::string script;  // the tar's entries, after tarPrelude and tar_open()
    // The one report of the extraction into a folder; empty when there is none.
    std::string report;
    // What the output folder holds afterwards: files with their content, links as "-> target".
    std::vector<std::pair<std::string, std::string>> present;
    // Made in the output folder before the extraction: (name, link target or, after "=", content).
    std::vector<std::pair<std::string, std::string>> planted = {};
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

std::string shown(const fs::path& path) {
    if (fs::is_symlink(fs::symlink_status(path))) {
        return "-> " + fs::read_symlink(path).string();
    }
    return fs::is_regular_file(path) ? fixtures::readFile(path) : "<missing>";
}

class UnsafeLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UnsafeLinks, AreLeftOutAndReportedOnce) {
    const LinkCase& c = GetParam();
    Sandbox sandbox;
    const fs::path archive = sandbox.build("links.tar", tarPrelude + "t = tar_open()\n" + c.script + "t.close()\n");
    for (const auto& [name, what] : c.planted) {
        if (what.front() == '=') {
            fixtures::writeFile(sandbox.out() / name, what.substr(1));
        } else {
            fs::create_symlink(what, sandbox.out() / name);
        }
    }

    const Report report = extractToFolder(archive, sandbox.out());
    EXPECT_EQ(report.messages, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
    for (const auto& [name, expected] : c.present) {
        EXPECT_EQ(shown(sandbox.out() / name), expected) << name;
    }
    sandbox.checkAndReset("extraction into a folder");
    throughEveryWayIn(sandbox, archive);
}

INSTANTIATE_TEST_SUITE_P(
    Links, UnsafeLinks,
    ::testing::Values(
        LinkCase{"AbsoluteTarget",
                 "add_symlink(t, 'abs', sys.argv[2] + '/secret.txt')\nadd_file(t, 'keep.txt', b'kept')\n",
                 "Link target outside the output folder: abs",
                 {{"abs", "<missing>"}, {"keep.txt", "kept"}}},
        LinkCase{"ClimbAtTheTop",
                 "add_symlink(t, 'up', '../x')\nadd_symlink(t, 'fine', 'keep.txt')\nadd_file(t, 'keep.txt', b'kept')\n",
                 "Link target outside the output folder: up",
                 {{"up", "<missing>"}, {"fine", "-> keep.txt"}, {"keep.txt", "kept"}}},
        LinkCase{"ClimbAfterAName",
                 "add_symlink(t, 'a-link', 'a/../../x')\nadd_symlink(t, 'sub/l', 'sub/../../x')\n"
                 "add_symlink(t, 'sub/ok', '../keep.txt')\nadd_file(t, 'keep.txt', b'kept')\n",
                 "Link target outside the output folder: a-link",
                 {{"a-link", "<missing>"}, {"sub/l", "<missing>"}, {"sub/ok", "-> ../keep.txt"}}},
        LinkCase{"ClimbPastItsOwnDepth",
                 "add_symlink(t, 'sub/deeper', '../../x')\nadd_file(t, 'keep.txt', b'kept')\n",
                 "Link target outside the output folder: sub/deeper",
                 {{"sub/deeper", "<missing>"}, {"keep.txt", "kept"}}},
        // The file is written first, into a real folder; the link then finds its place taken.
        LinkCase{"FileThroughALink",
                 "add_dir(t, 'sub')\nadd_symlink(t, 'l', 'sub')\nadd_file(t, 'l/x.txt', b'through')\n",
                 "Link place taken by an entry of the archive: l",
                 {{"l/x.txt", "through"}, {"sub/x.txt", "<missing>"}}},
        LinkCase{"ChainThroughDotDot",
                 "add_dir(t, 'd')\nadd_symlink(t, 'd/l1', '..')\nadd_symlink(t, 'l2', 'd/l1/..')\n"
                 "add_file(t, 'keep.txt', b'kept')\n",
                 "Link target outside the output folder: l2",
                 {{"d/l1", "-> .."}, {"l2", "<missing>"}, {"keep.txt", "kept"}}},
        LinkCase{"LaterEntryTakesThePlace",
                 "add_symlink(t, 'later', 'keep.txt')\nadd_file(t, 'keep.txt', b'kept')\n"
                 "add_file(t, 'later', b'the file')\n",
                 "Link place taken by an entry of the archive: later",
                 {{"later", "the file"}, {"keep.txt", "kept"}}},
        // A file or link of the host at the link's place is replaced, never followed.
        LinkCase{"OverTheHostsFileAndLink",
                 "add_symlink(t, 'host.txt', 'keep.txt')\nadd_symlink(t, 'planted', 'keep.txt')\n"
                 "add_file(t, 'keep.txt', b'kept')\n",
                 "",
                 {{"host.txt", "-> keep.txt"}, {"planted", "-> keep.txt"}, {"keep.txt", "kept"}},
                 {{"host.txt", "=old"}, {"planted", "../../../victim/secret.txt"}}}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace hostile
