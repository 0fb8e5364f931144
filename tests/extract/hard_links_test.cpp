// Hard-link entries hold no data of their own: whatever order the archive uses and whatever
// part of it is extracted, the name gets the data of the entry it names.
#include "extract/extract_support.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace extract_test {
namespace {

// A tar of the entries (name, data, hard-link target) in this order; a target makes the entry
// a hard link.
fs::path makeTar(const fs::path& archive, const std::vector<std::array<std::string, 3>>& entries) {
    std::string script = "import io, sys, tarfile\nt = tarfile.open(sys.argv[1], 'w')\n";
    for (const auto& [name, data, target] : entries) {
        script += "i = tarfile.TarInfo('" + name + "')\n";
        if (target.empty()) {
            script += "i.size = " + std::to_string(data.size()) + "\nt.addfile(i, io.BytesIO(b'" + data + "'))\n";
        } else {
            script += "i.type = tarfile.LNKTYPE\ni.linkname = '" + target + "'\nt.addfile(i)\n";
        }
    }
    script += "t.close()\n";
    const auto made = fixtures::python(script, {archive.string()});
    EXPECT_EQ(made.status, 0) << made.output;
    return archive;
}

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Extracts the archive in both flows, each into its own folder that check then looks at.
class HardLinksTest : public ExtractTest {
protected:
    template <class Check>
    void extractInBothFlows(const fs::path& archive, Check&& check) {
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(checked ? "checked" : "stored password, straight in");
            const fs::path out = dir / (checked ? "checked" : "direct");
            if (!checked) {
                delegate.setUnCompressPassword(L"unused");
            }
            delegate.Extract(w(archive), w(out));
            EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
            check(out);
        }
    }
};

TEST_F(HardLinksTest, HardLinksBeforeAndAfterTheirFileShareIt) {
    const fs::path archive = makeTar(
        dir / "h.tar",
        {{"before.txt", "", "sub/data.txt"}, {"sub/data.txt", "the data", ""}, {"after.txt", "", "sub/data.txt"}});
    extractInBothFlows(archive, [&](const fs::path& out) {
        EXPECT_EQ(fixtures::snapshot(out), (Entries{{"after.txt", "the data"},
                                                    {"before.txt", "the data"},
                                                    {"sub", "<dir>"},
                                                    {"sub/data.txt", "the data"}}));
        EXPECT_EQ(inodeOf(out / "before.txt"), inodeOf(out / "sub/data.txt"));
        EXPECT_EQ(inodeOf(out / "after.txt"), inodeOf(out / "sub/data.txt"));
    });
}

TEST_F(ExtractTest, AHardLinkChosenAloneGetsTheData) {
    const fs::path archive = makeTar(
        dir / "h.tar", {{"data.txt", "the data", ""}, {"one.txt", "", "data.txt"}, {"two.txt", "", "data.txt"}});
    delegate.ExtractItems(w(archive), {1, 2}, w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Entries{{"one.txt", "the data"}, {"two.txt", "the data"}}));
    EXPECT_EQ(inodeOf(dir / "out/one.txt"), inodeOf(dir / "out/two.txt"));
}

TEST_F(ExtractTest, AHardLinkWhoseFileTheHostSkipsGetsTheData) {
    const fs::path archive = makeTar(dir / "h.tar", {{"data.txt", "the data", ""}, {"link.txt", "", "data.txt"}});
    recorder.decisions = {0, 3};
    delegate.Extractex(w(archive), w(dir / "out"), w(dir / "alt"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Entries{{"link.txt", "the data"}}));
}

TEST_F(ExtractTest, AHardLinkToANameNotInTheArchiveIsReported) {
    const fs::path archive =
        makeTar(dir / "h.tar", {{"first.txt", "first", ""}, {"lost.txt", "", "nowhere.txt"}, {"last.txt", "last", ""}});
    delegate.Extract(w(archive), w(dir / "out"));
    EXPECT_EQ(recorder.only("exception("),
              (std::vector<std::string>{
                  exception(EOPNOTSUPP, "Hard link to an entry not in the archive: lost.txt", archive)}));
    EXPECT_EQ(fixtures::snapshot(dir / "out"), (Entries{{"first.txt", "first"}, {"last.txt", "last"}}));
}

// The file cannot take its place (a folder of the host's holds it): the one report names the
// file, and its link, a name of the file the run wrote, still comes out with the archive's data.
TEST_F(ExtractTest, AHardLinkWhoseFileCannotTakeItsPlaceKeepsTheData) {
    const fs::path archive =
        makeTar(dir / "h.tar", {{"data.txt", "the data", ""}, {"link.txt", "", "data.txt"}, {"last.txt", "last", ""}});
    fs::create_directories(dir / "out/data.txt");
    delegate.Extract(w(archive), w(dir / "out"));
    const std::vector<std::string> reports = recorder.only("exception(");
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(reports);
    EXPECT_NE(reports[0].find(": data.txt: Is a directory"), std::string::npos) << reports[0];
    EXPECT_EQ(fixtures::snapshot(dir / "out"),
              (Entries{{"data.txt", "<dir>"}, {"last.txt", "last"}, {"link.txt", "the data"}}));
}

// A hard link is never made to an object the run did not write: where the host keeps its own
// a.txt (Skip) or the entry goes elsewhere (Rename), b.txt is not a second name of the host's
// file, nor a link out of the folder through the host's symbolic link.
TEST_F(ExtractTest, AHardLinkNeverNamesTheHostsFile) {
    const fs::path archive = makeTar(dir / "h.tar", {{"a.txt", "archive a", ""}, {"b.txt", "", "a.txt"}});
    fixtures::writeFile(dir / "outside.txt", "outside");
    for (const bool checked : {true, false}) {
        for (const OverwriteAnswer answer : {OverwriteAnswer::Skip, OverwriteAnswer::Rename}) {
            for (const bool hostLink : {false, true}) {
                SCOPED_TRACE(std::string(checked ? "checked" : "direct") +
                             (answer == OverwriteAnswer::Skip ? ", skip" : ", rename") + (hostLink ? ", link" : ""));
                const fs::path out = dir / "out";
                fs::remove_all(out);
                fs::create_directories(out);
                if (hostLink) {
                    fs::create_symlink(dir / "outside.txt", out / "a.txt");
                } else {
                    fixtures::writeFile(out / "a.txt", "host a");
                }
                delegate.SetOverwriteCallback([answer](const std::wstring&, const std::wstring&) { return answer; });
                recorder.calls.clear();
                extractBy(checked, archive, out, {0, 1});
                struct stat status {};
                const bool madeB = ::lstat((out / "b.txt").c_str(), &status) == 0;
                if (madeB) {
                    EXPECT_TRUE(S_ISREG(status.st_mode));
                    EXPECT_EQ(fixtures::readFile(out / "b.txt"), "archive a");
                    EXPECT_NE(status.st_ino, inodeOf(dir / "outside.txt"));
                }
                if (answer == OverwriteAnswer::Rename) {
                    ASSERT_TRUE(madeB);
                    EXPECT_EQ(status.st_ino, inodeOf(out / "a (1).txt"));
                    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
                } else if (checked) {
                    EXPECT_TRUE(madeB);
                } else {
                    EXPECT_FALSE(madeB);
                    const std::vector<std::string> reports = recorder.only("exception(");
                    ASSERT_EQ(reports.size(), 1U) << testing::PrintToString(reports);
                    EXPECT_NE(reports[0].find("Hard link to an entry that was not written: b.txt"), std::string::npos);
                }
                EXPECT_EQ(fixtures::readFile(dir / "outside.txt"), "outside");
            }
        }
    }
}

// Without links a hard link is a copy, made only of the file the run wrote: a FIFO of the
// host's that holds the named file's place is never opened (the copy blocked on it forever).
TEST_F(ExtractTest, AHardLinkCopyNeverReadsAFifoOfTheHosts) {
    const fs::path archive = makeTar(dir / "h.tar", {{"a.txt", "archive a", ""}, {"b.txt", "", "a.txt"}});
    delegate.setRestoreLinks(false);
    delegate.SetOverwriteCallback([](const std::wstring&, const std::wstring&) { return OverwriteAnswer::Skip; });
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "direct");
        const fs::path out = dir / (checked ? "checked" : "direct");
        fs::create_directories(out);
        ASSERT_EQ(::mkfifo((out / "a.txt").c_str(), 0600), 0);
        auto run = std::async(std::launch::async, [&] { extractBy(checked, archive, out, {0, 1}); });
        if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked copy go before the test fails.
            const int writer = ::open((out / "a.txt").c_str(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
            run.wait();
            FAIL() << "the copy blocked on the FIFO";
        }
        struct stat status {};
        ASSERT_EQ(::lstat((out / "a.txt").c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        EXPECT_TRUE(!fs::exists(out / "b.txt") || fixtures::readFile(out / "b.txt") == "archive a");
        for (const auto& entry : fs::directory_iterator(out)) {
            EXPECT_NE(entry.path().filename().string().rfind(".arcbridge-", 0), 0U) << entry.path();
        }
    }
}

// Without links, a file of mode 0000 is copied for its hard link before its bits are set.
TEST_F(ExtractTest, AHardLinkCopyOfAnUnreadableFileIsMadeBeforeItsBits) {
    pythonTar(dir / "h.tar", "i = tarfile.TarInfo('none')\ni.size = 4\ni.mode = 0\n"
                             "t.addfile(i, io.BytesIO(b'data'))\n"
                             "i = tarfile.TarInfo('none-h')\ni.type = tarfile.LNKTYPE\n"
                             "i.linkname = 'none'\nt.addfile(i)\n");
    delegate.setRestoreLinks(false);
    delegate.Extract(w(dir / "h.tar"), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    for (const char* name : {"none", "none-h"}) {
        struct stat status {};
        ASSERT_EQ(::lstat((dir / "out" / name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, 0U) << name;
        ::chmod((dir / "out" / name).c_str(), 0600);
        EXPECT_EQ(fixtures::readFile(dir / "out" / name), "data") << name;
    }
}

// A hard link chosen alone whose own path reduces to nothing has no place: nothing is
// written, not even the entry it names, which was not chosen.
TEST_F(ExtractTest, AChosenHardLinkWithoutAPlaceWritesNothing) {
    const fs::path archive = makeTar(dir / "h.tar", {{"a.txt", "a", ""}, {"..", "", "a.txt"}});
    delegate.ExtractItems(w(archive), {1}, w(dir / "out"));
    EXPECT_EQ(fixtures::snapshot(dir / "out"), Entries{});
}

// A FIFO entry comes out as a FIFO, made after the files, as GNU tar makes it for an ordinary
// user; never as an empty regular file in its name.
TEST_F(ExtractTest, FifoEntriesComeOutAsFifos) {
    const fs::path archive = dir / "fifo.tar";
    pythonTar(archive, "i = tarfile.TarInfo('d/pipe')\ni.type = tarfile.FIFOTYPE\ni.mode = 0o640\n"
                       "t.addfile(i)\ni = tarfile.TarInfo('d/f.txt')\ni.size = 1\n"
                       "t.addfile(i, io.BytesIO(b'f'))\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "direct");
        const fs::path out = dir / (checked ? "checked" : "direct");
        extractBy(checked, archive, out, {0, 1});
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        struct stat status {};
        ASSERT_EQ(::lstat((out / "d/pipe").c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0640U & ~static_cast<unsigned>(mask));
        EXPECT_EQ(fixtures::readFile(out / "d/f.txt"), "f");
    }
}

// One tie rule for every form: a hard link has the data of the last entry of the name it
// names that comes before it, as a sequential extraction leaves it.
TEST_F(ExtractTest, AHardLinkNamesTheLastEntryOfItsNameBeforeIt) {
    const fs::path twiceBefore = makeTar(dir / "before.tar", {{"a", "first", ""}, {"a", "second", ""}, {"h", "", "a"}});
    const fs::path between = makeTar(dir / "between.tar", {{"a", "first", ""}, {"h", "", "a"}, {"a", "second", ""}});
    for (const auto& [archive, expected] :
         std::vector<std::pair<fs::path, std::string>>{{twiceBefore, "second"}, {between, "first"}}) {
        SCOPED_TRACE(archive.filename().string());
        const fs::path out = dir / ("out-" + archive.stem().string());
        delegate.Extract(w(archive), w(out / "checked"));
        EXPECT_EQ(fixtures::readFile(out / "checked/h"), expected);
        delegate.ExtractItems(w(archive), {0, 1, 2}, w(out / "direct"));
        EXPECT_EQ(fixtures::readFile(out / "direct/h"), expected);
        const std::uint32_t link = expected == "second" ? 2 : 1;
        delegate.ExtractItems(w(archive), {link}, w(out / "alone"));
        EXPECT_EQ(fixtures::readFile(out / "alone/h"), expected);
        std::vector<unsigned char> buffer;
        delegate.Extract(w(archive), buffer, link);
        EXPECT_EQ(buffer, fixtures::toBytes(expected));
        std::map<std::wstring, std::vector<unsigned char>> map;
        delegate.Extract(w(archive), map);
        EXPECT_EQ(map[L"h"], fixtures::toBytes(expected));
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    }
}

// cpio names no link target: its entries of one file share an inode, and the data goes with
// one of them. Every name of the file comes out as one file, also when only a later name is
// chosen.
TEST_F(HardLinksTest, CpioNamesOfOneFileComeOutAsHardLinks) {
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "d");
    fixtures::writeFile(tree / "d/a", "shared");
    ASSERT_EQ(::link((tree / "d/a").c_str(), (tree / "b").c_str()), 0);
    fixtures::writeFile(tree / "d/c", "other");
    const auto made = fixtures::run({"sh", "-c",
                                     "cpio=$(command -v cpio || command -v bsdcpio) && "
                                     "printf 'b\\nd\\nd/a\\nd/c\\n' | \"$cpio\" -o -H newc > ../h.cpio"},
                                    tree);
    ASSERT_EQ(made.status, 0) << made.output;
    const fs::path archive = dir / "h.cpio";
    extractInBothFlows(archive, [&](const fs::path& out) {
        EXPECT_EQ(fixtures::snapshot(out),
                  (Entries{{"b", "shared"}, {"d", "<dir>"}, {"d/a", "shared"}, {"d/c", "other"}}));
        EXPECT_EQ(inodeOf(out / "b"), inodeOf(out / "d/a"));
        EXPECT_NE(inodeOf(out / "d/c"), inodeOf(out / "d/a"));
    });
    // Only the later name (entry 2, in the order the names were given), whose data the
    // archive holds with it: the earlier name is not in the run.
    delegate.ExtractItems(w(archive), {2}, w(dir / "chosen"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "chosen"), (Entries{{"d", "<dir>"}, {"d/a", "shared"}}));
}

// An ISO image stores a file once and points each of its names at that extent; the engine
// lists no inode or extent, the library reads the directory records itself. Every name of the
// file comes out as one file, in every naming an image may use (Rock Ridge, Joliet, both,
// plain ISO 9660 names) and where Rock Ridge gives inodes; empty files, which writers point at
// one place too, stay apart.
TEST_F(HardLinksTest, IsoNamesOfOneFileComeOutAsHardLinks) {
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "sub");
    fixtures::writeFile(tree / "a.txt", "shared");
    ASSERT_EQ(::link((tree / "a.txt").c_str(), (tree / "sub/b.txt").c_str()), 0);
    ASSERT_EQ(::link((tree / "a.txt").c_str(), (tree / "Long name.txt").c_str()), 0);
    fixtures::writeFile(tree / "c.txt", "shared");
    fixtures::writeFile(tree / "e1", "");
    fixtures::writeFile(tree / "e2", "");
    struct Image {
        std::vector<std::string> command;  // the image's writer; "OUT" and "TREE" stand for the paths
        std::vector<std::string> names;  // a.txt, sub/b.txt, Long name.txt, c.txt, e1, e2 as listed
    };
    const std::vector<std::string> full{"a.txt", "sub/b.txt", "Long name.txt", "c.txt", "e1", "e2"};
    const std::vector<Image> images{
        {{"genisoimage", "-quiet", "-R", "-o", "OUT", "TREE"}, full},
        {{"genisoimage", "-quiet", "-R", "-J", "-o", "OUT", "TREE"}, full},
        {{"genisoimage", "-quiet", "-J", "-o", "OUT", "TREE"}, full},
        {{"genisoimage", "-quiet", "-o", "OUT", "TREE"}, {"A.TXT", "SUB/B.TXT", "LONG_NAM.TXT", "C.TXT", "E1", "E2"}},
        // Rock Ridge's PX with the file's inode, which xorriso records for hard links.
        {{"xorriso", "-compliance", "new_rr", "-hardlinks", "on", "-outdev", "OUT", "-map", "TREE", "/"}, full},
    };
    std::vector<fs::path> archives;
    for (const Image& image : images) {
        archives.push_back(dir / ("image" + std::to_string(archives.size()) + ".iso"));
        std::vector<std::string> command = image.command;
        for (std::string& word : command) {
            word = word == "OUT" ? archives.back().string() : word == "TREE" ? tree.string() : word;
        }
        const auto result = fixtures::run(command);
        ASSERT_EQ(result.status, 0) << result.output;
    }
    for (const bool checked : {true, false}) {
        if (!checked) {
            delegate.setUnCompressPassword(L"unused");
        }
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(archives[i].filename().string() + (checked ? ", checked" : ", direct"));
            const fs::path out = dir / (archives[i].stem().string() + (checked ? "-checked" : "-direct"));
            delegate.Extract(w(archives[i]), w(out));
            EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
            const auto at = [&](std::size_t name) { return out / images[i].names[name]; };
            EXPECT_EQ(fixtures::readFile(at(1)), "shared");
            EXPECT_EQ(inodeOf(at(0)), inodeOf(at(1)));
            EXPECT_EQ(inodeOf(at(0)), inodeOf(at(2)));
            EXPECT_NE(inodeOf(at(0)), inodeOf(at(3)));
            EXPECT_NE(inodeOf(at(4)), inodeOf(at(5)));
        }
    }
    // A later name chosen alone (sub/b.txt, listed last) gets the data, as a tar's hard link does.
    delegate.ExtractItems(w(archives[0]), {6}, w(dir / "chosen"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "chosen"), (Entries{{"sub", "<dir>"}, {"sub/b.txt", "shared"}}));
}

// Two records that point at one extent with different sizes are no names of one file: linking
// them would give the longer one the shorter one's data.
TEST_F(HardLinksTest, IsoRecordsOfOneExtentAndTwoSizesStayApart) {
    const fs::path tree = dir / "sizes";
    fixtures::writeFile(tree / "notes.txt", std::string(100, 'A'));
    fixtures::writeFile(tree / "run.sh", std::string(200, 'B'));
    const fs::path image = dir / "sizes.iso";
    ASSERT_EQ(fixtures::run({"genisoimage", "-quiet", "-o", image.string(), tree.string()}).status, 0);
    // The root folder's records (plain ISO 9660 names): RUN.SH is pointed at NOTES.TXT's extent.
    std::string bytes = fixtures::readFile(image);
    constexpr std::size_t kSector = 2048;
    const auto little = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 16;
    };
    const std::size_t root = little(16 * kSector + 156 + 2) * kSector;
    std::size_t notes = 0;
    std::size_t run = 0;
    for (std::size_t at = root; at < root + kSector && bytes[at] != 0; at += static_cast<unsigned char>(bytes[at])) {
        const std::string name = bytes.substr(at + 33, static_cast<unsigned char>(bytes[at + 32]));
        (name == "NOTES.TXT;1" ? notes : name == "RUN.SH;1" ? run : at) = at;
    }
    ASSERT_NE(notes, 0u);
    ASSERT_NE(run, 0u);
    bytes.replace(run + 2, 8, bytes, notes + 2, 8);  // the extent, little- and big-endian
    fixtures::writeFile(image, bytes);

    delegate.Extract(w(image), w(dir / "out"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_NE(inodeOf(dir / "out/NOTES.TXT"), inodeOf(dir / "out/RUN.SH"));
    EXPECT_EQ(fs::file_size(dir / "out/RUN.SH"), 200u);
}

TEST_F(ExtractTest, HardLinksInMemoryHoldTheDataOfTheNamedEntry) {
    const fs::path archive = makeTar(dir / "h.tar", {{"link.txt", "", "data.txt"}, {"data.txt", "the data", ""}});
    std::map<std::wstring, std::vector<unsigned char>> map;
    delegate.Extract(w(archive), map);
    EXPECT_EQ(map, (std::map<std::wstring, std::vector<unsigned char>>{{L"data.txt", fixtures::toBytes("the data")},
                                                                       {L"link.txt", fixtures::toBytes("the data")}}));
    std::vector<unsigned char> buffer;
    delegate.Extract(w(archive), buffer, 0);
    EXPECT_EQ(buffer, fixtures::toBytes("the data"));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

}  // namespace
}  // namespace extract_test
