// Edits that would leave an archive no tool reads, split from its other names, or out of step
// with the rest of its set: refused with a reason, or made where every name sees them.
#include "tool_support.h"

#include <sys/stat.h>

namespace tooltest {
namespace {

class EditingIntegrity : public ToolTest {
protected:
    // The index that list --flat gives the entry at this path.
    std::string indexOf(const std::string& archive, const std::string& entry, const std::string& passwordFile = {}) {
        std::vector<std::string> args = {"list", "--flat"};
        if (!passwordFile.empty()) {
            args.insert(args.end(), {"--password-file", path(passwordFile)});
        }
        args.push_back(path(archive));
        const ToolRun listed = runTool(args);
        const auto row = listed.out.find(" " + entry + "\n");
        EXPECT_NE(row, std::string::npos) << listed.out << listed.err;
        if (row == std::string::npos) {
            return "0";
        }
        return std::to_string(std::stoi(listed.out.substr(listed.out.rfind('\n', row) + 1)));
    }

    void expectRefused(const std::vector<std::string>& args, const std::string& archive, const std::string& reason) {
        const auto before = fixtures::readBytes(dir / archive);
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_EQ(fixtures::readBytes(dir / archive), before);
    }
};

// Info-ZIP writes ZipCrypto entries with a data descriptor, whose flag tells readers where the
// password check byte comes from; a renamed entry keeps it, and its UT and ux fields (times,
// owner), so unzip reads it with the right password. Zips by 7z rename alike.
TEST_F(EditingIntegrity, RenamedZipCryptoEntriesStayReadable) {
    fixtures::writeFile(dir / "z" / "dir" / "c.txt", "inner");
    fixtures::writeFile(dir / "z" / "a.txt", "alpha");
    writePasswordFile("pw", "secret");
    ASSERT_EQ(fixtures::run({"zip", "-q", "-r", "-P", "secret", path("info.zip"), "dir", "a.txt"}, dir / "z").status,
              0);
    ASSERT_EQ(
        fixtures::sevenZip({"a", "-tzip", "-psecret", "-mem=ZipCrypto", path("seven.zip"), "dir", "a.txt"}, dir / "z")
            .status,
        0);
    for (const std::string archive : {"info.zip", "seven.zip"}) {
        for (const auto& [entry, to] : {std::pair<std::string, std::string>{"a.txt", "B.txt"}, {"dir/", "papers"}}) {
            SCOPED_TRACE(archive + ": " + entry);
            const ToolRun renamed =
                runTool({"rename", "--password-file", path("pw"), path(archive), indexOf(archive, entry, "pw"), to});
            ASSERT_EQ(renamed.status, 0) << renamed.err;
        }
        const auto tested = fixtures::run({"unzip", "-t", "-P", "secret", path(archive)});
        EXPECT_EQ(tested.status, 0) << tested.output;
        EXPECT_NE(tested.output.find("papers/c.txt"), std::string::npos) << tested.output;
        EXPECT_NE(tested.output.find("B.txt"), std::string::npos) << tested.output;
        EXPECT_EQ(fixtures::sevenZip({"t", "-psecret", path(archive)}).status, 0);
    }
    const auto listed = fixtures::sevenZip({"l", "-slt", path("info.zip")});
    EXPECT_EQ(listed.output.find("NTFS"), std::string::npos) << "the UT and ux fields were replaced: " << listed.output;
}

// A folder counts as taken whether the zip holds an entry of its own or only paths below it.
TEST_F(EditingIntegrity, RenameOntoAFolderOrBelowAFileIsRefused) {
    const auto made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('a.txt', 'alpha')
    z.writestr('dir/c.txt', 'inner')
)",
                                       {path("n.zip")});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::string index = indexOf("n.zip", "a.txt");
    expectRefused({"rename", path("n.zip"), index, "dir"}, "n.zip", "a folder");
    expectRefused({"rename", path("n.zip"), index, "dir/c.txt/inner"}, "n.zip", "below a file");
    EXPECT_EQ(runTool({"rename", path("n.zip"), index, "dir/a.txt"}).status, 0);
}

// The archive named through a symbolic link: the link stays, its target is edited. A second
// hard link would keep the old content, and a link to nothing names no archive to replace.
TEST_F(EditingIntegrity, LinksToTheArchive) {
    compressSample("real/a.zip");
    fs::create_symlink("real/a.zip", dir / "link.zip");
    ASSERT_EQ(runTool({"delete", "--only", "sample/a.txt", path("link.zip")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.zip"));
    EXPECT_EQ(runTool({"list", "--flat", path("real/a.zip")}).out.find("sample/a.txt"), std::string::npos);
    // Updates write through the link alike.
    fixtures::writeFile(dir / "more" / "m.txt", "more");
    ASSERT_EQ(runTool({"compress", path("link.zip"), path("more")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.zip"));
    EXPECT_NE(runTool({"list", "--flat", path("real/a.zip")}).out.find("more/m.txt"), std::string::npos);

    fs::create_hard_link(dir / "real" / "a.zip", dir / "second.zip");
    expectRefused({"delete", "--only", "sample/docs", path("second.zip")}, "real/a.zip", "hard link");
    EXPECT_EQ(fs::hard_link_count(dir / "second.zip"), 2U);

    fs::create_symlink("real/gone.zip", dir / "dangling.zip");
    const ToolRun dangling = runTool({"compress", path("dangling.zip"), path("more")});
    EXPECT_EQ(dangling.status, 1) << dangling.err;
    EXPECT_NE(dangling.err.find("does not exist"), std::string::npos) << dangling.err;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.zip"));
    EXPECT_FALSE(fs::exists(dir / "real" / "gone.zip"));
}

// Pieces cut by GNU split are a set as "x.001" volumes are: editing the first would leave
// the others as stray bytes after it.
TEST_F(EditingIntegrity, PiecesOfSplitAreNotEdited) {
    fixtures::writeFile(dir / "three" / "a.bin", fixtures::randomData(30000, 1));
    fixtures::writeFile(dir / "three" / "b.bin", fixtures::randomData(30000, 2));
    ASSERT_EQ(fixtures::run({"tar", "-cf", path("three.tar"), "-C", path("three"), "a.bin", "b.bin"}).status, 0);
    compressSample("s.zip");
    ASSERT_EQ(fixtures::run({"split", "-b", "25000", path("three.tar"), path("set.tar.")}).status, 0);
    ASSERT_EQ(fixtures::run({"split", "-d", "-b", "2500", path("s.zip"), path("set.zip.")}).status, 0);
    for (const std::string first : {"set.tar.aa", "set.zip.00"}) {
        SCOPED_TRACE(first);
        expectRefused({"delete", "--index", "0", path(first)}, first, "split into volumes");
    }
}

}  // namespace
}  // namespace tooltest
