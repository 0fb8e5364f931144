// extract --strip-components N against GNU tar on the same archives, with the selection, the
// overwrite policy and links, and what is left without a place.
#include "tool_support.h"

#include <sys/stat.h>

namespace tooltest {
namespace {

// Every entry below folder as "path kind detail": a file with its content and, when asked,
// its count of names; a link with its target; a folder.
std::vector<std::string> tree(const fs::path& folder, bool linkCounts = true) {
    std::vector<std::string> entries;
    if (!fs::exists(folder)) {
        return entries;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        if (S_ISLNK(status.st_mode)) {
            entries.push_back(relative + " -> " + fs::read_symlink(entry.path()).string());
        } else if (S_ISDIR(status.st_mode)) {
            entries.push_back(relative + "/");
        } else {
            entries.push_back(relative + " \"" + fixtures::readFile(entry.path()) + "\"" +
                              (linkCounts ? " x" + std::to_string(status.st_nlink) : ""));
        }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

class StripComponents : public ToolTest {
protected:
    // src/top/a.txt and its second name top/sub/h.txt, top/sub/b.txt, top/sub/s -> b.txt,
    // top/sub/deep/x.txt and c.txt at the top; as a tar of names ("top", "c.txt"), a tar of
    // "./" names (tar -C src .) and a zip.
    void SetUp() override {
        ToolTest::SetUp();
        fixtures::writeFile(dir / "src/top/a.txt", std::string("a"));
        fixtures::writeFile(dir / "src/top/sub/b.txt", std::string("b"));
        fs::create_hard_link(dir / "src/top/a.txt", dir / "src/top/sub/h.txt");
        fs::create_symlink("b.txt", dir / "src/top/sub/s");
        fixtures::writeFile(dir / "src/top/sub/deep/x.txt", std::string("x"));
        fixtures::writeFile(dir / "src/c.txt", std::string("c"));
        ASSERT_EQ(fixtures::run({"tar", "cf", path("names.tar"), "top", "c.txt"}, dir / "src").status, 0);
        ASSERT_EQ(fixtures::run({"tar", "cf", path("dots.tar"), "."}, dir / "src").status, 0);
        ASSERT_EQ(fixtures::run({"zip", "-qry", path("names.zip"), "top", "c.txt"}, dir / "src").status, 0);
        for (const char* compressor : {"gzip", "bzip2"}) {
            ASSERT_EQ(fixtures::run({compressor, "-k", path("names.tar")}).status, 0);
        }
    }

    // What GNU tar writes for archive with --strip-components=N, in a fresh folder.
    std::vector<std::string> byTar(const std::string& archive, int n, bool linkCounts = true) {
        const fs::path out = dir / ("tar-" + std::to_string(++tarRuns_));
        fs::create_directories(out);
        const auto ran =
            fixtures::run({"tar", "xf", path(archive), "-C", out.string(), "--strip-components=" + std::to_string(n)});
        EXPECT_EQ(ran.status, 0) << ran.output;
        return tree(out, linkCounts);
    }

    int tarRuns_ = 0;
};

TEST_F(StripComponents, WritesWhatGnuTarWrites) {
    // The tarballs as one archive, and a .tar.bz2 also staged as a bzip2 stream whose content
    // is then extracted (--no-tarball): only the tar's entries are stripped.
    const std::vector<std::pair<std::string, std::string>> archives{
        {"names.tar", ""},    {"dots.tar", ""},      {"names.zip", ""},
        {"names.tar.gz", ""}, {"names.tar.bz2", ""}, {"names.tar.bz2", "--no-tarball"}};
    for (const auto& [archive, option] : archives) {
        for (const int n : {0, 1, 2, 3, 9}) {
            SCOPED_TRACE(archive + " " + option + " " + std::to_string(n));
            // zip gives each name of a file its own copy.
            const bool zip = archive == "names.zip";
            const std::string out = "ours-" + archive + option + "-" + std::to_string(n);
            std::vector<std::string> args{"extract", "--strip-components", std::to_string(n)};
            if (!option.empty()) {
                args.push_back(option);
            }
            args.push_back(path(archive));
            args.push_back(path(out));
            const ToolRun run = runTool(args);
            EXPECT_EQ(run.status, 0) << run.err;
            const std::string tar = archive == "dots.tar" ? archive : "names.tar";
            EXPECT_EQ(tree(dir / out, !zip), byTar(tar, n, !zip));
        }
    }
    // Past every path nothing is written, and that is no failure (as tar).
    EXPECT_TRUE(tree(dir / "ours-names.tar-9").empty());
}

// Entries are chosen by their stored paths, then stripped; entries that strip to one place
// meet the overwrite policy as any second entry of a place does.
TEST_F(StripComponents, ChoosesByStoredPathsAndMeetsTheOverwritePolicy) {
    fixtures::writeFile(dir / "two/x/f.txt", std::string("first"));
    fixtures::writeFile(dir / "two/y/f.txt", std::string("second"));
    ASSERT_EQ(fixtures::run({"tar", "cf", path("two.tar"), "x/f.txt", "y/f.txt"}, dir / "two").status, 0);
    const struct {
        std::vector<std::string> options;
        std::string archive;
        std::vector<std::string> expected;
    } cases[] = {
        {{"--strip-components=2", "--only", "top/sub/*"},
         "names.tar",
         {"b.txt \"b\" x1", "deep/", "deep/x.txt \"x\" x1", "h.txt \"a\" x1", "s -> b.txt"}},
        {{"--strip-components=1", "--exclude", "top/sub/deep"},
         "names.tar",
         {"a.txt \"a\" x2", "sub/", "sub/b.txt \"b\" x1", "sub/h.txt \"a\" x2", "sub/s -> b.txt"}},
        {{"--strip-components=1", "--overwrite", "replace"}, "two.tar", {"f.txt \"second\" x1"}},
        {{"--strip-components=1", "--overwrite", "skip"}, "two.tar", {"f.txt \"first\" x1"}},
        {{"--strip-components=1", "--overwrite", "rename"},
         "two.tar",
         {"f (1).txt \"second\" x1", "f.txt \"first\" x1"}},
    };
    int number = 0;
    for (const auto& each : cases) {
        const std::string out = "out" + std::to_string(number++);
        std::vector<std::string> args{"extract"};
        args.insert(args.end(), each.options.begin(), each.options.end());
        args.push_back(path(each.archive));
        args.push_back(path(out));
        SCOPED_TRACE(each.options[1] + " " + each.options[2]);
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(tree(dir / out), each.expected);
    }
}

// What remains of a path is placed by the safe rule: ".." never climbs. A hard link whose
// stored target strips to nothing has no file to link to: it is reported (GNU tar fails too).
TEST_F(StripComponents, RemainsStayInsideAndALinkToNothingIsReported) {
    const auto made = fixtures::python(R"(
import io, sys, tarfile
def add(t, name, data=b'', link=None):
    i = tarfile.TarInfo(name)
    if link is not None:
        i.type = tarfile.LNKTYPE; i.linkname = link; t.addfile(i)
    else:
        i.size = len(data); t.addfile(i, io.BytesIO(data))
with tarfile.open(sys.argv[1], 'w', format=tarfile.GNU_FORMAT) as t:
    add(t, 'a/../../up.txt', b'up')
    add(t, 'top.txt', b'top')
    add(t, 'd/link.txt', link='top.txt')
    add(t, 'd/kept.txt', b'kept')
)",
                                       {path("odd.tar")});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::create_directories(dir / "box/out");
    const ToolRun run = runTool({"extract", "--strip-components", "1", path("odd.tar"), path("box/out")});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("link.txt"), std::string::npos) << run.err;
    EXPECT_EQ(tree(dir / "box"),
              (std::vector<std::string>{"out/", "out/kept.txt \"kept\" x1", "out/up.txt \"up\" x1"}));
}

TEST_F(StripComponents, UsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"extract", "--strip-components", "-1", path("names.tar")},
             {"extract", "--strip-components", "x", path("names.tar")},
             {"extract", "--strip-components", "1", "-O", path("names.tar")},
             {"extract", "--strip-components", "1", "--auto-folder", path("names.tar")},
         }) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << args[2] << " " << run.err;
    }
}

}  // namespace
}  // namespace tooltest
