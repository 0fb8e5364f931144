#include "hostile/race_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hostile {

namespace {

void own(const fs::path& path, uid_t uid, mode_t mode) {
    if (::chown(path.c_str(), uid, uid) != 0 || ::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot set the owner of " + path.string());
    }
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// A process of the given user, in its home, with the pipes given as its standard streams;
// its errors go to out too, or stay the test's.
pid_t spawnAs(uid_t uid, const fs::path& home, const fs::path& cache, const std::vector<std::string>& argv, int in,
              int out, bool stderrToo) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    if (stderrToo) {
        ::dup2(out, STDERR_FILENO);
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0 || ::chdir(home.c_str()) != 0) {
        ::_exit(126);
    }
    ::umask(022);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    ::execv(args[0], args.data());
    ::_exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

RaceScratch::RaceScratch(bool sticky) {
    // Both users must reach the scratch folder; only root writes into it and into home.
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directories(victimHome());
    fs::create_directories(attackerHome());
    fs::create_directories(shared());
    fs::create_directories(dir / "cache-vic");
    ::chmod(home().c_str(), 0755);
    own(attackerHome(), kAttacker, 0755);
    own(dir / "cache-vic", kVictim, 0700);
    own(shared(), 0, sticky ? 01777 : 0777);
    victimFiles_ = {{".bashrc", "the victim's own bashrc\n"},
                    {".profile", "the victim's profile\n"},
                    {"notes/todo.txt", "the victim's notes\n"}};
    for (const auto& [name, content] : victimFiles_) {
        fixtures::writeFile(victimHome() / name, content);
        own(victimHome() / name, kVictim, 0644);
    }
    own(victimHome() / "notes", kVictim, 0755);
    own(victimHome(), kVictim, 0755);
    victimFiles_ = fixtures::snapshot(victimHome());
    const auto made = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], 'w') as t:
    for name, data in (('readme.txt', b'readme\n'), ('data.bin', bytes(16 << 20))):
        i = tarfile.TarInfo(name)
        i.size = len(data)
        t.addfile(i, io.BytesIO(data))
)",
                                       {smallArchive().string()});
    EXPECT_EQ(made.status, 0) << made.output;
    homeNames_ = namesIn(home());
    topNames_ = namesIn(dir.path());
}

std::string RaceScratch::changesOutside() const {
    std::string changes;
    if (fixtures::snapshot(victimHome()) != victimFiles_) {
        changes += "the victim's home holds " + testing::PrintToString(fixtures::snapshot(victimHome())) + "; ";
    }
    struct stat status {};
    if (::lstat((victimHome() / ".bashrc").c_str(), &status) != 0 || status.st_uid != kVictim) {
        changes += "the victim's .bashrc is not the victim's file; ";
    }
    if (namesIn(home()) != homeNames_) {
        changes += "home holds " + joined(namesIn(home())) + "; ";
    }
    if (namesIn(dir.path()) != topNames_) {
        changes += "the scratch folder holds " + joined(namesIn(dir.path())) + "; ";
    }
    return changes;
}

bool SceneOutcome::attackerDid(const std::string& act) const {
    return std::any_of(attackerReport.begin(), attackerReport.end(),
                       [&](const std::string& line) { return line.rfind(act, 0) == 0; });
}

SceneOutcome runScene(const RaceScratch& scratch, const std::vector<std::string>& attackerArgs,
                      const fs::path& archive) {
    int toAttacker[2], fromAttacker[2], fromVictim[2];
    if (::pipe2(toAttacker, O_CLOEXEC) != 0 || ::pipe2(fromAttacker, O_CLOEXEC) != 0 ||
        ::pipe2(fromVictim, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    std::vector<std::string> args{HOSTILE_ATTACKER};
    args.insert(args.end(), attackerArgs.begin(), attackerArgs.end());
    const pid_t attacker =
        spawnAs(kAttacker, scratch.attackerHome(), scratch.attackerHome(), args, toAttacker[0], fromAttacker[1], false);
    ::close(toAttacker[0]);
    ::close(fromAttacker[1]);
    FILE* report = ::fdopen(fromAttacker[0], "r");

    SceneOutcome outcome;
    char* line = nullptr;
    std::size_t size = 0;
    bool ready = false;
    while (!ready && ::getline(&line, &size, report) > 0) {
        ready = std::string(line) == "ready\n";
    }
    if (ready) {
        const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t victim = spawnAs(kVictim, scratch.victimHome(), scratch.file("cache-vic"),
                                     {ARCBRIDGE_TOOL, "extract", archive.string(), scratch.shared().string()}, devNull,
                                     fromVictim[1], true);
        ::close(devNull);
        ::close(fromVictim[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fromVictim[0], buffer, sizeof buffer)) > 0) {
            outcome.victimOutput.append(buffer, static_cast<std::size_t>(got));
        }
        outcome.victimStatus = waitFor(victim);
    } else {
        ::close(fromVictim[1]);
    }
    ::close(fromVictim[0]);
    // Its standard input closing ends the attacker's watch.
    ::close(toAttacker[1]);
    while (::getline(&line, &size, report) > 0) {
        std::string text(line);
        text.pop_back();
        if (text != "done") {
            outcome.attackerReport.push_back(text);
        }
    }
    std::free(line);
    ::fclose(report);
    EXPECT_EQ(waitFor(attacker), 0) << "the attacker did not set its scene up";
    return outcome;
}

std::string attackerTopName(const fs::path& scratch) {
    const fs::path probe = scratch / "probe";
    const auto picked = fixtures::run({HOSTILE_ATTACKER, "pick", probe.string()});
    fs::remove_all(probe);
    EXPECT_EQ(picked.status, 0) << picked.output;
    return picked.output.substr(0, picked.output.find('\n'));
}

}  // namespace hostile
