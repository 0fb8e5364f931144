// Passwords: from a file, on the terminal without echo, asked again after a wrong one, and
// never printed.
#include "tool_support.h"

#include <gmock/gmock.h>

#include <sys/resource.h>

namespace tooltest {
namespace {

using Passwords = ToolTest;

TEST_F(Passwords, EncryptedHeadersNeedTheRightPasswordFile) {
    writePasswordFile("right", "correct horse");
    writePasswordFile("wrong", "battery staple");
    compressSample("s.7z", {"--password-file", path("right"), "--encrypt-headers"});

    const ToolRun noPassword = runTool({"list", path("s.7z")});
    EXPECT_EQ(noPassword.status, 1);
    EXPECT_NE(noPassword.err.find(path("s.7z") + ": the listing is encrypted, and no password was given"),
              std::string::npos)
        << noPassword.err;
    EXPECT_NE(noPassword.err.find("use --password-file"), std::string::npos) << noPassword.err;

    const ToolRun wrong = runTool({"extract", "--password-file", path("wrong"), path("s.7z"), path("bad")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find(path("s.7z") + ": wrong password"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.err.find("battery"), std::string::npos) << wrong.err;

    const ToolRun listed = runTool({"list", "--password-file", path("right"), path("s.7z")});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.out.find("c.bin"), std::string::npos);
    EXPECT_NE(listed.out.find(" * │   │   └── c.bin\n"), std::string::npos) << listed.out;

    for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--only", "*.bin"}}) {
        const std::string out = "out" + std::to_string(options.size());
        std::vector<std::string> args{"extract", "--password-file", path("right"), path("s.7z"), path(out)};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun run = runTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    expectSampleIn("out0");
    EXPECT_TRUE(fs::exists(dir / "out2" / "sample" / "docs" / "img" / "c.bin"));
    EXPECT_FALSE(fs::exists(dir / "out2" / "sample" / "a.txt"));
}

// The file "empty" has a first line of no characters, and "missing" is never made. Both must be
// refused before the archive is created.
TEST_F(Passwords, EmptyOrMissingPasswordFileIsRefused) {
    fixtures::writeFile(dir / "empty", "\n");
    for (const std::string file : {"empty", "missing"}) {
        const ToolRun run = runTool({"compress", "--password-file", path(file), path("s.7z"), path("sample")});
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_NE(run.err.find("password file"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "s.7z"));
}

// An endless file without a line end, a too long line and a folder are refused at once, each
// for what it is, before any archive is written or read.
TEST_F(Passwords, PasswordFileWithoutALineOrThatIsAFolderIsRefused) {
    compressSample("s.7z");
    fixtures::writeFile(dir / "long", std::string(4097, 'a') + "\n");
    fs::create_directories(dir / "folder");
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases{
        {"/dev/zero", "the first line of the password file /dev/zero is longer than 4096 bytes"},
        {path("long"), "the first line of the password file " + path("long") + " is longer than 4096 bytes"},
        {path("folder"), "the password file " + path("folder") + " is a folder"},
    };
    for (const auto& c : cases) {
        for (const std::string command : {"compress", "list"}) {
            SCOPED_TRACE(command + " " + c.file);
            std::vector<std::string> args{command, "--password-file", c.file};
            if (command == "compress") {
                args.insert(args.end(), {path("new.7z"), path("sample")});
            }
            if (command == "list") {
                args.push_back(path("s.7z"));
            }
            const ToolRun run = runTool(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "arcbridge: " + c.message + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_FALSE(fs::exists(dir / "new.7z"));
    // The longest line taken.
    writePasswordFile("longest", std::string(4096, 'a'));
    const ToolRun longest = runTool({"list", "--password-file", path("longest"), path("s.7z")});
    EXPECT_EQ(longest.status, 0) << longest.err;
}

// A long password is taken whole, not cut to a part that would open the archive too; a pipe
// serves as the file. (1100 bytes: 7z hashes the password half a million times to make its
// key, so much longer ones make a slow test.)
TEST_F(Passwords, ALongPasswordIsTakenWholeAlsoFromAPipe) {
    const std::string password(1100, 'k');
    writePasswordFile("long", password);
    // The first 1024 of the 1100 bytes. A tool that cut passwords there, both when writing and
    // when reading, would open s.7z with this file as well, and the last check would fail.
    writePasswordFile("part", password.substr(0, 1024));
    compressSample("s.7z", {"--password-file", path("long"), "--encrypt-headers"});
    // Standard input is the pipe that runTool fills with the password and then closes, so the tool
    // reads it by path like any other file.
    const ToolRun whole = runTool({"list", "--password-file", "/dev/stdin", path("s.7z")}, password + "\n");
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_NE(whole.out.find("c.bin"), std::string::npos) << whole.out;
    EXPECT_EQ(runTool({"list", "--password-file", path("part"), path("s.7z")}).status, 1);
}

// A crash while the tool holds a password leaves no core file with the password in it, even
// when the user allows core files.
TEST_F(Passwords, ACrashWhileAPasswordIsHeldDumpsNoCore) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &saved), 0);
    if (saved.rlim_max == 0) {
        GTEST_SKIP() << "core files cannot be allowed here";
    }
    // The tool inherits the allowance: only its own setting can keep the core away.
    const rlimit allowed{saved.rlim_max, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &allowed), 0);
    TerminalSession compress({"compress", "-p", path("s.7z"), "sample"}, dir.path());
    setrlimit(RLIMIT_CORE, &saved);
    ASSERT_TRUE(compress.expect("New password for")) << compress.output();
    compress.sendLine("open sesame");
    ASSERT_TRUE(compress.expect("Repeat the password: ")) << compress.output();
    EXPECT_THAT(fixtures::readFile("/proc/" + std::to_string(compress.pid()) + "/limits"),
                ::testing::ContainsRegex("Max core file size +0 +0 "));
    compress.quit();
    EXPECT_EQ(compress.wait(), -1) << compress.output();
    EXPECT_FALSE(compress.dumpedCore());
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().filename().string().rfind("core", 0), 0u) << entry.path();
    }
}

TEST_F(Passwords, TerminalAsksTwiceToEncryptAndAgainAfterAWrongAnswer) {
    {
        TerminalSession compress({"compress", "-p", "--encrypt-headers", path("s.7z"), "sample"}, dir.path());
        ASSERT_TRUE(compress.expect("New password for")) << compress.output();
        compress.sendLine("open sesame");
        ASSERT_TRUE(compress.expect("Repeat the password: ")) << compress.output();
        compress.sendLine("open sesame");
        EXPECT_EQ(compress.wait(), 0) << compress.output();
        EXPECT_EQ(compress.output().find("sesame"), std::string::npos) << compress.output();
    }
    {
        TerminalSession mismatch({"compress", "-p", path("m.7z"), "sample"}, dir.path());
        ASSERT_TRUE(mismatch.expect("New password for"));
        mismatch.sendLine("one");
        ASSERT_TRUE(mismatch.expect("Repeat the password: "));
        mismatch.sendLine("two");
        EXPECT_EQ(mismatch.wait(), 1);
        EXPECT_NE(mismatch.output().find("the passwords do not match"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "m.7z"));
    }
    TerminalSession extract({"extract", path("s.7z"), path("out")});
    ASSERT_TRUE(extract.expect("Password for " + path("s.7z") + ": ")) << extract.output();
    extract.sendLine("open barley");
    ASSERT_TRUE(extract.expect("Wrong password. Password for")) << extract.output();
    extract.sendLine("open sesame");
    EXPECT_EQ(extract.wait(), 0) << extract.output();
    EXPECT_EQ(extract.output().find("sesame"), std::string::npos) << extract.output();
    EXPECT_EQ(extract.output().find("barley"), std::string::npos) << extract.output();
    expectSampleIn("out");
}

TEST_F(Passwords, TerminalStopsAfterThreeWrongAnswersWithOneReportEach) {
    fixtures::sevenZip({"a", "-pright", path("e.7z"), path("sample")});
    TerminalSession extract({"extract", path("e.7z"), path("out")});
    for (int answer = 0; answer < 3; ++answer) {
        ASSERT_TRUE(extract.expect("Password for")) << extract.output();
        extract.sendLine("wrong");
    }
    EXPECT_EQ(extract.wait(), 1) << extract.output();
    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = extract.output().find(text); at != std::string::npos; at = extract.output().find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("Password for"), 3u) << extract.output();
    // No further attempt once the user has had the last chance.
    EXPECT_EQ(count(path("e.7z") + ": wrong password"), 3u) << extract.output();
}

TEST_F(Passwords, TerminalGivesUpOnAnEmptyAnswer) {
    fixtures::sevenZip({"a", "-pright", path("e.7z"), path("sample")});
    TerminalSession extract({"extract", path("e.7z"), path("out")});
    ASSERT_TRUE(extract.expect("Password for")) << extract.output();
    extract.sendLine("");
    EXPECT_EQ(extract.wait(), 1) << extract.output();
    EXPECT_NE(extract.output().find("arcbridge: " + path("e.7z") + ": "), std::string::npos) << extract.output();
}

}  // namespace
}  // namespace tooltest
