#include "tool_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tooltest {

namespace {

std::vector<char*> argvFor(const std::vector<std::string>& args, std::string& tool) {
    std::vector<char*> argv{tool.data()};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

[[noreturn]] void execTool(const std::vector<std::string>& args, const fs::path& cwd) {
    std::string tool = toolPath();
    auto argv = argvFor(args, tool);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
        _exit(126);
    }
    execv(tool.c_str(), argv.data());
    _exit(127);
}

// A signal can interrupt waitpid before the child has ended; only then is the call repeated.
int waitStatus(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::string toolPath() { return ARCBRIDGE_TOOL; }

ToolRun runTool(const std::vector<std::string>& args, const std::string& input, const fs::path& cwd) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        setsid();  // no controlling terminal: /dev/tty cannot be opened
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execTool(args, cwd);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    if (input.empty()) {
        close(in[1]);
        in[1] = -1;
    }
    ToolRun result;
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    int open = 2;
    const auto deadline = std::chrono::steady_clock::now() + toolDeadline;
    while (open > 0) {
        fds[2].fd = in[1];
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            for (const int fd : {fds[0].fd, fds[1].fd}) {
                if (fd >= 0) {
                    close(fd);
                }
            }
            break;
        }
        if (poll(fds, 3, static_cast<int>(left.count())) == 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
        }
        if (in[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t sent = write(in[1], input.data() + written, input.size() - written);
            if (sent > 0) {
                written += static_cast<std::size_t>(sent);
            }
            if (sent < 0 || written == input.size()) {
                close(in[1]);
                in[1] = -1;
            }
        }
    }
    if (in[1] >= 0) {
        close(in[1]);
    }
    result.status = exitStatus(waitStatus(child));
    return result;
}

TerminalSession::TerminalSession(const std::vector<std::string>& args, const fs::path& cwd) {
    winsize size{};
    size.ws_col = 120;
    size.ws_row = 40;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (child_ == 0) {
        execTool(args, cwd);
    }
}

TerminalSession::~TerminalSession() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitStatus(child_);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

bool TerminalSession::readSome(std::chrono::milliseconds timeout) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) {
        return true;
    }
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        return false;  // the tool closed the terminal: it has ended
    }
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool TerminalSession::expect(const std::string& text, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto found = output_.find(text, matched_);
        if (found != std::string::npos) {
            matched_ = found + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        if (!readSome(std::chrono::milliseconds(100))) {
            return output_.find(text, matched_) != std::string::npos;
        }
    }
}

void TerminalSession::type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        throw std::runtime_error("cannot type into the terminal");
    }
}

void TerminalSession::sendLine(const std::string& line) { type(line + "\n"); }

// The terminal turns this byte into SIGINT for its foreground processes, as long as the tool
// leaves signal keys on.
void TerminalSession::interrupt() { type("\x03"); }

void TerminalSession::quit() { type("\x1c"); }

int TerminalSession::wait() {
    // The terminal reads as ended once the tool has closed it, that is, when it exits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readSome(std::chrono::milliseconds(100))) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child_, SIGKILL);
            break;
        }
    }
    const int status = waitStatus(child_);
    child_ = -1;
    // WCOREDUMP has a meaning only for a child that a signal ended, hence the order.
    dumpedCore_ = WIFSIGNALED(status) && WCOREDUMP(status);
    return exitStatus(status);
}

}  // namespace tooltest
