// SIGTERM and SIGHUP stop the tool as Ctrl-C does, and no signal, SIGKILL included, leaves the
// copy of standard input behind.
#include "tool_support.h"

#include "platform/private_folder.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace tooltest {
namespace {

using SignalsAndLeftovers = ToolTest;

// The tool listing "-" while the test feeds part of an archive into its standard input and
// keeps the pipe open; the signal comes while it copies. The exit status as a shell gives it.
int signalledWhileCopying(const fs::path& temporary, int signal) {
    int input[2];
    if (pipe(input) != 0) {
        return -2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment{"TMPDIR=" + temporary.string()};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> envp;
    for (auto& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string tool = toolPath();
    std::string command = "list";
    std::string dash = "-";
    char* argv[] = {tool.data(), command.data(), dash.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned != 0) {
        close(input[1]);
        return -2;
    }
    const std::string chunk(1 << 20, 'x');
    for (int part = 0; part < 8; ++part) {
        if (write(input[1], chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) {
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    close(input[1]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SignalsAndLeftovers, StandardInputLeavesNothingWhateverEndsTheTool) {
    const std::pair<int, int> cases[] = {{SIGTERM, 143}, {SIGHUP, 129}, {SIGINT, 130}, {SIGKILL, 137}};
    for (const auto& [signal, status] : cases) {
        SCOPED_TRACE(signal);
        const fs::path temporary = dir / ("tmp" + std::to_string(signal));
        fs::create_directories(temporary);
        EXPECT_EQ(signalledWhileCopying(temporary, signal), status);
        EXPECT_TRUE(fs::is_empty(temporary)) << fs::directory_iterator(temporary)->path();
    }
}

// A later run removes the folder that a killed one could not: a private folder that a run
// made and marked, unchanged for a minute and locked by no process. A folder of the same
// shape that no run marked (the user's own, renamed so by someone who may write there) stays.
TEST_F(SignalsAndLeftovers, AKilledRunsFolderGoesWithTheNextRun) {
    const fs::path temporary = dir / "tmp";
    fs::create_directories(temporary);
    const arcbridge::platform::Descriptor parent(::open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string left;
    {
        arcbridge::platform::PrivateFolder killed;
        ASSERT_EQ(arcbridge::platform::makePrivateFolder(parent.get(), "arcbridge-", killed), 0);
        ASSERT_EQ(::symlinkat("/proc/999999999/fd/3", killed.folder.get(), "stdin"), 0);
        char mark[64];
        if (::fgetxattr(killed.folder.get(), "user.arcbridge.run", mark, sizeof mark) <= 0) {
            GTEST_SKIP() << "the file system keeps no extended attributes";
        }
        left = killed.name;
    }
    fs::create_directories(temporary / "arcbridge-AbCd1234");
    fs::create_symlink("/proc/999999999/fd/3", temporary / "arcbridge-AbCd1234" / "stdin");
    ::chmod((temporary / "arcbridge-AbCd1234").c_str(), 0700);
    for (const std::string& name : {left, std::string("arcbridge-AbCd1234")}) {
        const timespec old[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimensat(parent.get(), name.c_str(), old, 0), 0);
    }
    compressSample("s.tar");
    fixtures::writeFile(dir / "run.sh", "TMPDIR='" + temporary.string() + "' exec '" + toolPath() + "' list - < '" +
                                            path("s.tar") + "'\n");
    ASSERT_EQ(fixtures::run({"sh", path("run.sh")}).status, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary / left)));
    EXPECT_TRUE(fs::is_symlink(temporary / "arcbridge-AbCd1234" / "stdin"));
    EXPECT_EQ(std::distance(fs::directory_iterator(temporary), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tooltest
