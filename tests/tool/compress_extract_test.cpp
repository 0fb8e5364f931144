// compress and extract end to end: every writable format, the failure reports, the selections.
#include "tool_support.h"

#include <sys/stat.h>

namespace tooltest {
namespace {

using Extract = ToolTest;

TEST_F(Extract, RoundTripOfAFolderInEveryFormatThatHoldsSeveralEntries) {
    for (const std::string archive : {"s.7z", "s.zip", "s.tar", "s.wim"}) {
        SCOPED_TRACE(archive);
        compressSample(archive);
        // Each format extracts into a folder of its own, so files left by the one before can't
        // hide a loss.
        const ToolRun run = runTool({"extract", path(archive), path("out-" + archive)});
        ASSERT_EQ(run.status, 0) << run.err;
        expectSampleIn("out-" + archive);
    }
}

// bz2, xz and gz hold one stream and no folder tree, so one file goes in and exactly one must come
// out. Its content is compared but its name isn't.
TEST_F(Extract, RoundTripOfOneFileInTheSingleStreamFormats) {
    for (const std::string archive : {"a.txt.bz2", "a.txt.xz", "a.txt.gz"}) {
        SCOPED_TRACE(archive);
        ASSERT_EQ(runTool({"compress", path(archive), path("sample/a.txt")}).status, 0);
        const ToolRun run = runTool({"extract", path(archive), path("out-" + archive)});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto files = fixtures::snapshot(dir / ("out-" + archive));
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].second, fixtures::readFile(dir / "sample" / "a.txt"));
    }
}

// A folder of the output that is another file system's mount point still receives its
// entries (they cannot be renamed there from the hidden folder the extraction writes first).
TEST_F(Extract, IntoAFolderThatHoldsAMountPoint) {
    if (fixtures::run({"unshare", "-rm", "true"}).status != 0) {
        GTEST_SKIP() << "no private mount namespace here";
    }
    compressSample("s.7z");
    fs::create_directories(dir / "out/sample/docs");
    // The mount lives only inside the namespace, so the check runs there too.
    const auto run =
        fixtures::run({"unshare", "-rm", "sh", "-c",
                       "mount -t tmpfs tmpfs \"$1/out/sample/docs\" && \"$2\" extract \"$1/s.7z\" \"$1/out\" &&"
                       " diff -r \"$1/sample\" \"$1/out/sample\" && test -z \"$(ls -A \"$1/out\" | grep '^\\.')\"",
                       "sh", dir.path().string(), toolPath()});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(Extract, FormatOptionOverridesTheExtensionAndLevelsAndVolumesApply) {
    ASSERT_EQ(runTool({"compress", "--format=zip", "--level", "9", path("s.archive"), "sample"}, {}, dir.path()).status,
              0);
    EXPECT_EQ(fixtures::readFile(dir / "s.archive").substr(0, 2), "PK");
    // Volumes of 2 KiB: the 6.5 KiB sample (random bytes included) needs several.
    ASSERT_EQ(runTool({"compress", "--level=0", "--volume-size", "2k", path("v.7z"), "sample"}, {}, dir.path()).status,
              0);
    EXPECT_TRUE(fs::exists(dir / "v.7z.001"));
    EXPECT_TRUE(fs::exists(dir / "v.7z.003"));
    const ToolRun run = runTool({"extract", path("v.7z.002"), path("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    expectSampleIn("out");
    // A later volume is listed through the first, too.
    const ToolRun info = runTool({"info", path("v.7z.003")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Files:         3"), std::string::npos) << info.out;
}

// As the engine's own tool: one solid block for the whole sample unless switched off.
TEST_F(Extract, SevenZipIsSolidUnlessSwitchedOff) {
    struct Case {
        std::vector<std::string> options;
        std::string solid;
    };
    for (const Case& c : {Case{{}, "Solid = +"}, Case{{"--solid"}, "Solid = +"}, Case{{"--no-solid"}, "Solid = -"}}) {
        SCOPED_TRACE(c.solid);
        fs::remove(dir / "s.7z");
        compressSample("s.7z", c.options);
        const auto technical = fixtures::sevenZip({"l", "-slt", path("s.7z")});
        EXPECT_NE(technical.output.find("\n" + c.solid + "\n"), std::string::npos) << technical.output;
    }
    const ToolRun help = runTool({"compress", "--help"});
    EXPECT_NE(help.out.find("Solid compression (7z), the default"), std::string::npos) << help.out;
}

TEST_F(Extract, UpdateModesOnAnExistingArchive) {
    compressSample("s.7z");
    fixtures::writeFile(dir / "extra.txt", "extra");
    const ToolRun refused = runTool({"compress", "--update", "none", path("s.7z"), "extra.txt"}, {}, dir.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Cannot update the existing archive"), std::string::npos) << refused.err;
    ASSERT_EQ(runTool({"compress", "--update=append", path("s.7z"), "extra.txt"}, {}, dir.path()).status, 0);
    ASSERT_EQ(runTool({"extract", path("s.7z"), path("out")}).status, 0);
    expectSampleIn("out");
    EXPECT_EQ(fixtures::readFile(dir / "out" / "extra.txt"), "extra");
}

TEST_F(Extract, FailuresPrintThePathAndASentence) {
    fixtures::writeFile(dir / "notes.txt", "not an archive");
    fixtures::writeFile(dir / "b.txt", "b");
    struct Case {
        std::vector<std::string> args;
        std::string message;
        std::string path;
    };
    const std::vector<Case> cases{
        {{"compress", path("two.gz"), path("notes.txt"), path("b.txt")},
         "Cannot compress multiple files",
         path("two.gz")},
        {{"extract", path("notes.txt"), path("out")},
         "not an archive of any format the engine reads",
         path("notes.txt")},
        {{"list", path("notes.txt")}, "not an archive of any format the engine reads", path("notes.txt")},
        {{"list", path("missing.7z")}, "no such archive file", path("missing.7z")},
        {{"extract", path("missing.7z"), path("out")}, "", path("missing.7z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 1);
        // The file, then a sentence: no code of the library or the engine.
        EXPECT_EQ(run.err.rfind("arcbridge: " + c.path + ": " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("error -"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_FALSE(fs::exists(dir / "two.gz"));
}

// A file that neither detection rule names is read by the engine's handler that takes it; a
// file that none takes is refused with one report.
TEST_F(Extract, TheEnginesRecognitionComesBeforeTheUnsupportedReport) {
    // A tar of the oldest layout has no "ustar" mark, and its name says nothing.
    ASSERT_EQ(fixtures::run({"tar", "--format=v7", "-cf", path("old.archive"), "sample"}, dir.path()).status, 0);
    const ToolRun list = runTool({"list", "--flat", path("old.archive")});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("c.bin"), std::string::npos) << list.out;
    ASSERT_EQ(runTool({"extract", path("old.archive"), path("out")}).status, 0);
    expectSampleIn("out");

    fixtures::writeFile(dir / "noise.bin", fixtures::randomData(5000, 9));
    for (const std::string command : {"list", "extract"}) {
        const ToolRun run = command == "list" ? runTool({"list", path("noise.bin")})
                                              : runTool({"extract", path("noise.bin"), path("out2")});
        EXPECT_EQ(run.status, 1);
        const std::string report =
            "arcbridge: " + path("noise.bin") + ": not an archive of any format the engine reads";
        const std::size_t first = run.err.find(report);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("arcbridge:", first + report.size()), std::string::npos) << run.err;
    }
}

// A folder, a FIFO or a device named as the archive is said to be what it is, by every command
// that reads or updates an archive, and is left alone: none is read as an empty or missing
// archive, and a FIFO blocks no command.
TEST_F(Extract, AnArchiveThatIsNotARegularFileIsSaidForWhatItIs) {
    fs::create_directories(dir / "folder.7z");
    ASSERT_EQ(mkfifo(path("fifo.7z").c_str(), 0600), 0);
    struct Case {
        std::string archive;
        std::string message;
    };
    const std::vector<Case> cases{
        {path("folder.7z"), "the archive file is a folder"},
        {path("fifo.7z"), "the archive file is not a regular file"},
        {"/dev/null", "the archive file is not a regular file"},
    };
    for (const auto& c : cases) {
        const std::vector<std::vector<std::string>> commands{
            {"extract", c.archive, path("out")},
            {"extract", "--only", "*", c.archive, path("out")},
            {"extract", "--interactive", c.archive, path("out"), path("alt")},
            {"list", c.archive},
            {"find", c.archive, "a.txt"},
            {"info", c.archive},
            {"compress", "--format", "7z", c.archive, path("sample")},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0] + " " + args[1] + " " + c.archive);
            const ToolRun run = runTool(args, "m\n");
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "arcbridge: " + c.archive + ": " + c.message + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_TRUE(fs::is_empty(dir / "folder.7z"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.7z"));
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "alt"));
}

TEST_F(Extract, OnlyExcludeAndIndexChooseTheEntries) {
    compressSample("s.7z");
    // Entry indices as list --json gives them.
    const ToolRun listing = runTool({"list", "--json", path("s.7z")});
    ASSERT_EQ(listing.status, 0) << listing.err;
    const auto indexOf = [&](const std::string& entry) {
        const auto pathAt = listing.out.find("\"path\": \"" + entry + "\"");
        if (pathAt == std::string::npos) {
            return std::string("missing");
        }
        const auto indexKey = listing.out.rfind("\"index\": ", pathAt);
        return std::to_string(std::stoul(listing.out.substr(indexKey + 9)));
    };
    const std::string aIndex = indexOf("sample/a.txt");
    const std::string bIndex = indexOf("sample/docs/b.txt");

    struct Case {
        std::vector<std::string> selection;
        std::vector<std::string> expected;  // files extracted, relative to sample/
    };
    const std::vector<Case> cases{
        {{"--only", "sample/docs/*"}, {"docs/b.txt", "docs/img/c.bin"}},
        {{"--only", "*.bin"}, {"docs/img/c.bin"}},
        {{"--exclude", "*.txt"}, {"docs/img/c.bin"}},
        {{"--index", bIndex}, {"docs/b.txt"}},
        {{"--index", aIndex + "," + bIndex}, {"a.txt", "docs/b.txt"}},
        {{"--index", aIndex, "--index", bIndex}, {"a.txt", "docs/b.txt"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection[0] + " " + c.selection[1]);
        const std::string out = "out" + std::to_string(n++);
        // Options first, as the usage line shows them: none may swallow the positionals.
        std::vector<std::string> args{"extract"};
        args.insert(args.end(), c.selection.begin(), c.selection.end());
        args.push_back(path("s.7z"));
        args.push_back(path(out));
        const ToolRun run = runTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> files;
        for (const auto& [name, content] : fixtures::snapshot(dir / out / "sample")) {
            if (content != "<dir>") {
                files.push_back(name);
            }
        }
        EXPECT_EQ(files, c.expected);
    }
    const ToolRun badIndex = runTool({"extract", path("s.7z"), path("bad"), "--index", "99"});
    EXPECT_EQ(badIndex.status, 1);
    EXPECT_NE(badIndex.err.find("no entry with index 99"), std::string::npos) << badIndex.err;
}

}  // namespace
}  // namespace tooltest
