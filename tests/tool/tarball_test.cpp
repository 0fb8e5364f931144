// Compressed tars through the tool, as tar and bsdtar treat them: one archive whose entries are
// listed, found, extracted and tested, written by compress in one step; --no-tarball keeps the
// one compressed stream.
#include "tool_support.h"

#include <algorithm>

namespace tooltest {
namespace {

using Tarball = ToolTest;

// The sample as GNU tar writes it, compressed by the shell pipe given.
std::string makeTarball(const fixtures::TempDir& dir, const std::string& name, const std::string& compress) {
    const auto made = fixtures::run({"sh", "-c", "tar -C \"$1\" --sort=name -cf - sample | " + compress + " > \"$2\"",
                                     "sh", dir.path().string(), (dir / name).string()});
    EXPECT_EQ(made.status, 0) << made.output;
    return (dir / name).string();
}

TEST_F(Tarball, ListExtractFindAndTestSeeTheTarsEntries) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"s.tar.gz", "gzip -c"},   {"s.tgz", "gzip -c"},      {"s.tar.xz", "xz -c"},   {"s.tar.zst", "zstd -q -c"},
        {"s.tar.bz2", "bzip2 -c"}, {"s.tar.lzma", "lzma -c"}, {"s.backup", "gzip -c"},
    };
    for (const auto& [name, compress] : cases) {
        SCOPED_TRACE(name);
        const std::string archive = makeTarball(dir, name, compress);
        const ToolRun listed = runTool({"list", "--flat", archive});
        ASSERT_EQ(listed.status, 0) << listed.err;
        EXPECT_NE(listed.out.find("sample/docs/img/c.bin"), std::string::npos) << listed.out;
        EXPECT_NE(listed.out.find("3 files"), std::string::npos) << listed.out;

        const ToolRun found = runTool({"find", archive, "b.txt"});
        EXPECT_NE(found.out.find("sample/docs/b.txt"), std::string::npos) << found.out << found.err;

        const ToolRun extracted = runTool({"extract", archive, path("out-" + name)});
        ASSERT_EQ(extracted.status, 0) << extracted.err;
        expectSampleIn("out-" + name);
        const ToolRun only = runTool({"extract", "--only", "*.bin", archive, path("only-" + name)});
        ASSERT_EQ(only.status, 0) << only.err;
        EXPECT_EQ(fixtures::snapshot(dir / ("only-" + name)).size(), 4u) << "sample, docs, img and c.bin";

        const ToolRun tested = runTool({"test", archive});
        EXPECT_EQ(tested.status, 0) << tested.err;
    }
}

TEST_F(Tarball, NoTarballKeepsTheOneCompressedStream) {
    const std::string archive = makeTarball(dir, "s.tar.gz", "gzip -n -c");
    const ToolRun listed = runTool({"list", "--no-tarball", archive});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("s.tar"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("sample"), std::string::npos) << listed.out;
    ASSERT_EQ(runTool({"extract", "--no-tarball", archive, path("out")}).status, 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "s.tar"));
}

TEST_F(Tarball, CompressWritesTheTarAndItsCompressionInOneStep) {
    for (const auto& [name, reader] : std::vector<std::pair<std::string, std::string>>{{"w.tar.gz", "gzip -dc"},
                                                                                       {"w.tgz", "gzip -dc"},
                                                                                       {"w.tpz", "gzip -dc"},
                                                                                       {"w.tar.xz", "xz -dc"},
                                                                                       {"w.txz", "xz -dc"},
                                                                                       {"w.tar.bz2", "bzip2 -dc"},
                                                                                       {"w.tbz2", "bzip2 -dc"},
                                                                                       {"w.tbz", "bzip2 -dc"}}) {
        SCOPED_TRACE(name);
        const ToolRun made = runTool({"compress", path(name), "sample"}, {}, dir.path());
        ASSERT_EQ(made.status, 0) << made.err;
        // The standard tools read what it wrote: the compressed stream holds a tar.
        fs::create_directories(dir / ("gnu-" + name));
        const auto unpacked = fixtures::run(
            {"sh", "-c", reader + " \"$1\" | tar -C \"$2\" -xf -", "sh", path(name), path("gnu-" + name)});
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
        expectSampleIn("gnu-" + name);
        EXPECT_EQ(runTool({"test", path(name)}).status, 0);
        ASSERT_EQ(runTool({"extract", path(name), path("ours-" + name)}).status, 0);
        expectSampleIn("ours-" + name);
    }
    // gzip records the tar's name for what it holds.
    const auto names = fixtures::run({"gzip", "-lN", path("w.tgz")});
    EXPECT_NE(names.output.find("w.tar"), std::string::npos) << names.output;
}

TEST_F(Tarball, CompressKeepsThePathsAsGivenAsATarDoes) {
    fixtures::writeFile(dir / "proj" / "src" / "a.c", "proj\n");
    fixtures::writeFile(dir / "other" / "src" / "a.c", "other\n");
    const ToolRun made = runTool({"compress", path("p.tar.gz"), "proj/src/a.c", "other/src/a.c"}, {}, dir.path());
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(runTool({"extract", path("p.tar.gz"), path("out")}).status, 0);
    EXPECT_EQ(fixtures::readFile(dir / "out" / "proj" / "src" / "a.c"), "proj\n");
    EXPECT_EQ(fixtures::readFile(dir / "out" / "other" / "src" / "a.c"), "other\n");
}

TEST_F(Tarball, CompressRefusesWhatItCannotWriteAndKeepsWhatIsThere) {
    const ToolRun zstd = runTool({"compress", path("w.tar.zst"), path("sample")});
    EXPECT_EQ(zstd.status, 2);
    EXPECT_NE(zstd.err.find("cannot write"), std::string::npos) << zstd.err;
    EXPECT_FALSE(fs::exists(dir / "w.tar.zst"));

    ASSERT_EQ(runTool({"compress", path("w.tar.gz"), path("sample/a.txt")}).status, 0);
    const std::string before = fixtures::readFile(dir / "w.tar.gz");
    const ToolRun again = runTool({"compress", path("w.tar.gz"), path("sample")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(fixtures::readFile(dir / "w.tar.gz"), before);

    // An input that is missing fails the run and leaves no archive behind.
    const ToolRun missing = runTool({"compress", path("m.tar.xz"), path("sample"), path("nothing-here")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(dir / "m.tar.xz"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"sample", "w.tar.gz"}));
}

TEST_F(Tarball, AStreamThatStoresNoTimeIsListedWithoutOne) {
    fixtures::writeFile(dir / "n.txt", "no time\n");
    ASSERT_EQ(fixtures::run({"gzip", "-n", path("n.txt")}).status, 0);
    const ToolRun listed = runTool({"list", path("n.txt.gz")});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Size, packed size, then blanks where the time would be, then the CRC.
    EXPECT_NE(listed.out.find("           8           28                       "), std::string::npos) << listed.out;
    const ToolRun json = runTool({"list", "--json", path("n.txt.gz")});
    EXPECT_NE(json.out.find("\"modified\": null"), std::string::npos) << json.out;
}

// The indices and the entries that the selection and the recovery of a damaged archive find in
// the listing are the tar's, as the extraction's are.
TEST_F(Tarball, IndexSelectionAndKeepGoingWorkOnTheTarsEntries) {
    const std::string archive = makeTarball(dir, "s.tar.gz", "gzip -c");
    // sample/, a.txt, docs/, docs/b.txt, docs/img/, docs/img/c.bin
    const ToolRun one = runTool({"extract", "--index", "5", archive, path("one")});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(fixtures::readFile(dir / "one/sample/docs/img/c.bin"), fixtures::readFile(dir / "sample/docs/img/c.bin"));
    EXPECT_FALSE(fs::exists(dir / "one/sample/a.txt"));

    fixtures::Bytes bytes = fixtures::readBytes(archive);
    bytes[bytes.size() - 8] ^= 0xFF;  // the gzip CRC, which holds for the whole stream
    fixtures::writeFile(archive, bytes);
    // No entry of a stream whose one check fails can be told sound: none is extracted as such.
    const ToolRun kept = runTool({"extract", "-k", archive, path("kept")});
    EXPECT_EQ(kept.status, 1);
    for (const char* file : {"sample/a.txt", "sample/docs/b.txt", "sample/docs/img/c.bin"}) {
        EXPECT_NE(kept.err.find(std::string("damaged, not extracted: ") + file), std::string::npos) << kept.err;
        EXPECT_FALSE(fs::exists(dir / "kept" / file)) << file;
    }
}

}  // namespace
}  // namespace tooltest
