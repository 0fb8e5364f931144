// compress --keep-going: files that cannot be read are left out and listed, one line each, the
// rest is stored and the status is 1; without it the first such file is named and nothing is
// written. Run as an unprivileged user, for whom a mode-0000 file cannot be read.
#include "tool_support.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tooltest {
namespace {

fixtures::CommandResult compressAsNobody(const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> command{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", toolPath()};
    command.insert(command.end(), args.begin(), args.end());
    return fixtures::run(command, cwd);
}

TEST(CompressKeepGoing, ListsEachFileLeftOutAndStoresTheRest) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run the tool as another user";
    }
    fixtures::TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        fixtures::writeFile(dir / "src" / name, name);
    }
    ASSERT_EQ(::chmod((dir / "src/b.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "src/d.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);

    const auto plain = compressAsNobody({"compress", "-q", "out.7z", "src"}, dir.path());
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.output.find("Cannot read \"src/b.txt\": Permission denied"), std::string::npos) << plain.output;
    EXPECT_FALSE(fs::exists(dir / "out.7z"));

    const auto kept = compressAsNobody({"compress", "-q", "--keep-going", "out.7z", "src"}, dir.path());
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.output.find("arcbridge: out.7z: Cannot read \"src/b.txt\": Permission denied (left out)\n"),
              std::string::npos)
        << kept.output;
    EXPECT_NE(kept.output.find("arcbridge: out.7z: Cannot read \"src/d.txt\": Permission denied (left out)\n"),
              std::string::npos)
        << kept.output;
    const auto listed = fixtures::sevenZip({"l", "-ba", "-slt", (dir / "out.7z").string()});
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("Path = src/a.txt"), std::string::npos);
    EXPECT_NE(listed.output.find("Path = src/c.txt"), std::string::npos);
    EXPECT_EQ(listed.output.find("Path = src/b.txt"), std::string::npos);
}

}  // namespace
}  // namespace tooltest
