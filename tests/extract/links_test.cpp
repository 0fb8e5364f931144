// What a Linux archive holds comes back from an extraction into a folder as the engine's own
// tool and GNU tar give it back: symbolic links, hard links, permission bits and times, made
// by tar, by the engine's tool and by this library's compressor.
#include "extract/extract_support.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <map>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace extract_test {
namespace {

// One entry of a tree on disk, as far as the comparison looks at it.
struct Node {
    char kind = '?';  // 'f' file, 'd' folder, 'l' link
    std::string data;  // a file's content, a link's target
    unsigned mode = 0;  // permission bits, links aside
    std::int64_t mtime = 0;
    std::uint64_t links = 0;  // a file's hard-link count
    bool operator==(const Node&) const = default;
};
using Tree = std::map<std::string, Node>;

void PrintTo(const Node& node, std::ostream* os) {
    *os << node.kind << " '" << node.data << "' " << std::oct << node.mode << std::dec << " " << node.mtime << " x"
        << node.links;
}

Tree treeOf(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
        Node node;
        if (S_ISLNK(status.st_mode)) {
            node.kind = 'l';
            node.data = fs::read_symlink(entry.path()).string();
        } else {
            node.kind = S_ISDIR(status.st_mode) ? 'd' : 'f';
            node.mode = status.st_mode & 07777;
            node.mtime = status.st_mtim.tv_sec;
            if (node.kind == 'f') {
                node.data = fixtures::readFile(entry.path());
                node.links = status.st_nlink;
            }
        }
        tree.emplace(entry.path().lexically_relative(root).generic_string(), node);
    }
    return tree;
}

// Everything but what the archive may not keep: hard links (the count), or the bits of
// folders that the engine's tool leaves writable for their owner.
Tree without(Tree tree, bool linkCount, bool folderModes) {
    for (auto& [path, node] : tree) {
        if (linkCount) {
            node.links = 0;
        }
        if (folderModes && node.kind == 'd') {
            node.mode = 0;
        }
    }
    return tree;
}

void setTime(const fs::path& path, std::int64_t seconds) {
    const timespec times[2] = {{seconds - 1000, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Links to a file, to a folder, down and up, a chain and a dangling one; folders 0700, 0750
// and 0555; files 0600, 0755 and 0444; two names of one file.
void makeTree(const fs::path& root) {
    for (const char* folder : {"d700", "d750", "d555", "sub/inner"}) {
        fs::create_directories(root / folder);
    }
    const std::pair<const char*, unsigned> files[] = {{"d700/a.txt", 0644}, {"sub/inner/f.txt", 0644},
                                                      {"d555/r.txt", 0644}, {"f600", 0600},
                                                      {"f755", 0755},       {"f444", 0444}};
    for (const auto& [path, mode] : files) {
        fixtures::writeFile(root / path, std::string("data of ") + path);
        fs::permissions(root / path, static_cast<fs::perms>(mode));
        setTime(root / path, 1577934245);
    }
    fixtures::writeFile(root / "h1", std::string("one file, two names"));
    fs::create_hard_link(root / "h1", root / "h2");
    fs::create_symlink("sub/inner/f.txt", root / "tofile");
    fs::create_symlink("sub", root / "todir");
    fs::create_symlink("tofile", root / "chain");
    fs::create_symlink("missing", root / "dangling");
    fs::create_symlink("../f600", root / "sub/up");
    const std::pair<const char*, unsigned> folders[] = {
        {"d700", 0700}, {"d750", 0750}, {"d555", 0555}, {"sub/inner", 0755}, {"sub", 0755}};
    for (const auto& [path, mode] : folders) {
        fs::permissions(root / path, static_cast<fs::perms>(mode));
        setTime(root / path, 1609459200);
    }
}

class LinksTest : public ExtractTest {
protected:
    // The modes in the archives have no write bits for group and others: under 022 every
    // extractor gives them as stored.
    LinksTest() : oldMask(::umask(022)) { makeTree(source()); }
    ~LinksTest() override { ::umask(oldMask); }

    fs::path source() const { return dir / "src"; }

    // The engine's own tool into a folder of its own.
    fs::path sevenZipExtraction(const fs::path& archive) {
        const fs::path out = dir / ("7z-" + archive.filename().string());
        fs::create_directories(out);
        // -snld: the tool refuses every link that climbs, even one that stays inside.
        const auto result = fixtures::sevenZip({"x", "-snld", archive.string()}, out);
        EXPECT_EQ(result.status, 0) << result.output;
        return out;
    }

    fs::path ours(const fs::path& archive) {
        const fs::path out = dir / ("ours-" + archive.filename().string());
        delegate.Extract(w(archive), w(out));
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        return out;
    }

    mode_t oldMask;
};

TEST_F(LinksTest, TarRoundTripMatchesTarAndTheEnginesTool) {
    const fs::path archive = dir / "tree.tar";
    ASSERT_EQ(fixtures::run({"tar", "cf", archive.string(), "-C", source().string(), "."}).status, 0);
    fs::create_directories(dir / "tar-x");
    ASSERT_EQ(fixtures::run({"tar", "-xf", archive.string(), "-C", (dir / "tar-x").string()}).status, 0);

    const Tree extracted = treeOf(ours(archive));
    EXPECT_EQ(extracted, treeOf(source()));
    EXPECT_EQ(extracted, treeOf(dir / "tar-x"));
    EXPECT_EQ(without(extracted, false, true), without(treeOf(sevenZipExtraction(archive)), false, true));
}

TEST_F(LinksTest, EngineToolRoundTripsMatchTheEnginesTool) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool keepsHardLinks;
    };
    // The 7z format keeps no hard links, the tool's tar does.
    for (const Case& c : {Case{"tree.7z", {"-snl", "-snh"}, false}, Case{"tree.zip", {"-snl"}, false},
                          Case{"tree-7z.tar", {"-snl", "-snh"}, true}}) {
        SCOPED_TRACE(c.name);
        const fs::path archive = dir / c.name;
        std::vector<std::string> args{"a", archive.string(), "."};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(fixtures::sevenZip(args, source()).status, 0);

        const Tree extracted = treeOf(ours(archive));
        EXPECT_EQ(without(extracted, !c.keepsHardLinks, false), without(treeOf(source()), !c.keepsHardLinks, false));
        EXPECT_EQ(without(extracted, false, true), without(treeOf(sevenZipExtraction(archive)), false, true));
    }
}

TEST_F(LinksTest, InfoZipAndRockRidgeRoundTripsMatchTheEnginesTool) {
    // A zip keeps no hard links: each name holds its own copy. An image points both names at
    // one extent: they come out as one file, where the engine's tool writes copies.
    const fs::path zip = dir / "tree-infozip.zip";
    ASSERT_EQ(fixtures::run({"zip", "-qry", zip.string(), "."}, source()).status, 0);
    const fs::path iso = dir / "tree-rr.iso";
    ASSERT_EQ(fixtures::run({"genisoimage", "-quiet", "-R", "-o", iso.string(), source().string()}).status, 0);
    for (const fs::path& archive : {zip, iso}) {
        SCOPED_TRACE(archive.filename().string());
        const bool keepsHardLinks = archive == iso;
        const Tree extracted = treeOf(ours(archive));
        EXPECT_EQ(without(extracted, !keepsHardLinks, false), without(treeOf(source()), !keepsHardLinks, false));
        EXPECT_EQ(without(extracted, keepsHardLinks, true),
                  without(treeOf(sevenZipExtraction(archive)), keepsHardLinks, true));
    }
}

// A tar symbolic link named "t3/" (the engine marks it a folder) is the link, not an empty
// folder; without links every symbolic link, Rock Ridge's included, is a file holding its
// target, never an empty file.
TEST_F(LinksTest, SymbolicLinksMarkedAsFoldersOrWithoutDataKeepTheirTarget) {
    const fs::path tar = dir / "slash.tar";
    pythonTar(tar, "i = tarfile.TarInfo('t3/')\ni.type = tarfile.SYMTYPE\n"
                   "i.linkname = 'f600'\nt.addfile(i)\n");
    const Tree linked = treeOf(ours(tar));
    EXPECT_EQ(linked.at("t3").kind, 'l');
    EXPECT_EQ(linked.at("t3").data, "f600");
    const fs::path iso = dir / "tree-rr.iso";
    ASSERT_EQ(fixtures::run({"genisoimage", "-quiet", "-R", "-o", iso.string(), source().string()}).status, 0);
    delegate.setRestoreLinks(false);
    for (const fs::path& archive : {tar, iso}) {
        SCOPED_TRACE(archive.filename().string());
        const Tree extracted = treeOf(ours(archive));
        const std::string name = archive == tar ? "t3" : "tofile";
        ASSERT_EQ(extracted.count(name), 1U);
        EXPECT_EQ(extracted.at(name).kind, 'f');
        EXPECT_EQ(extracted.at(name).data, archive == tar ? "f600" : "sub/inner/f.txt");
    }
}

// A hard link to a symbolic link entry is that link again (GNU tar links the link), or
// without links a file holding its target.
TEST_F(LinksTest, AHardLinkToASymbolicLinkIsThatLink) {
    const fs::path tar = dir / "hardsym.tar";
    pythonTar(tar, "i = tarfile.TarInfo('s')\ni.type = tarfile.SYMTYPE\n"
                   "i.linkname = 'f600'\nt.addfile(i)\n"
                   "i = tarfile.TarInfo('h')\ni.type = tarfile.LNKTYPE\n"
                   "i.linkname = 's'\nt.addfile(i)\n");
    const Tree linked = treeOf(ours(tar));
    EXPECT_EQ(linked.at("h").kind, 'l');
    EXPECT_EQ(linked.at("h").data, "f600");
    delegate.setRestoreLinks(false);
    const Tree copied = treeOf(ours(tar));
    EXPECT_EQ(copied.at("h").kind, 'f');
    EXPECT_EQ(copied.at("h").data, "f600");
}

TEST_F(LinksTest, OwnCompressorRoundTripMatchesTheEnginesTool) {
    const fs::path archive = dir / "ours.7z";
    delegate.Compress(w(source()), w(archive), BitOutFormat::SevenZip);
    ASSERT_TRUE(fs::exists(archive)) << testing::PrintToString(recorder.calls);

    const fs::path extracted = ours(archive);
    EXPECT_EQ(without(treeOf(extracted / "src"), true, false), without(treeOf(source()), true, false));
    EXPECT_EQ(without(treeOf(extracted), false, true), without(treeOf(sevenZipExtraction(archive)), false, true));
}

// Each way of extracting a whole archive into a folder, the staged flow's inner one included.
TEST_F(LinksTest, EveryWayIntoAFolderRestoresThem) {
    const fs::path archive = dir / "tree.tar";
    ASSERT_EQ(fixtures::run({"tar", "cf", archive.string(), "-C", source().string(), "."}).status, 0);
    ASSERT_EQ(fixtures::run({"bzip2", "-k", archive.string()}).status, 0);
    const auto listed = fixtures::run({"tar", "tf", archive.string()});
    const auto entries = std::count(listed.output.begin(), listed.output.end(), '\n');
    std::vector<std::uint32_t> every(static_cast<std::size_t>(entries));
    std::iota(every.begin(), every.end(), 0u);
    recorder.decisionDefault = 3;

    const struct {
        const char* name;
        std::function<void(const std::wstring&)> extract;
    } ways[] = {
        {"checked", [&](const std::wstring& out) { delegate.Extract(w(archive), out); }},
        {"direct",
         [&](const std::wstring& out) {
             delegate.setUnCompressPassword(L"unused");
             delegate.Extract(w(archive), out);
             delegate.setUnCompressPassword(L"");
         }},
        {"matching",
         [&](const std::wstring& out) {
             delegate.ExtractMatching(w(archive), L"*", out, bit7z::FilterPolicy::Include);
         }},
        {"items", [&](const std::wstring& out) { delegate.ExtractItems(w(archive), every, out); }},
        {"lift", [&](const std::wstring& out) { delegate.ExtractLift(w(archive), out, BitOutFormat::Tar); }},
        {"interactive", [&](const std::wstring& out) { delegate.Extractex(w(archive), out, w(dir / "alt")); }},
        {"staged", [&](const std::wstring& out) { delegate.Extract(w(dir / "tree.tar.bz2"), out); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const fs::path out = dir / way.name;
        way.extract(w(out));
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(treeOf(out), treeOf(source()));
    }
}

TEST_F(LinksTest, WithoutLinksSymbolicLinksAreFilesAndHardLinksCopies) {
    const fs::path archive = dir / "tree.tar";
    ASSERT_EQ(fixtures::run({"tar", "cf", archive.string(), "-C", source().string(), "."}).status, 0);
    delegate.setRestoreLinks(false);
    const Tree extracted = treeOf(ours(archive));

    EXPECT_EQ(extracted.at("tofile").kind, 'f');
    EXPECT_EQ(extracted.at("tofile").data, "sub/inner/f.txt");
    EXPECT_EQ(extracted.at("dangling").data, "missing");
    EXPECT_EQ(extracted.at("h1").data, "one file, two names");
    EXPECT_EQ(extracted.at("h2").data, "one file, two names");
    EXPECT_EQ(extracted.at("h2").links, 1u);
    for (const auto& [path, node] : extracted) {
        EXPECT_NE(node.kind, 'l') << path;
    }

    // clearParam brings the links back.
    delegate.clearParam();
    const fs::path again = dir / "again";
    delegate.Extract(w(archive), w(again));
    EXPECT_TRUE(fs::is_symlink(again / "tofile"));
    EXPECT_EQ(treeOf(again).at("h2").links, 2u);
}

}  // namespace
}  // namespace extract_test
