// Running the arcbridge tool in tests: with pipes and no controlling terminal, or on a
// pseudo-terminal that a test reads and types into.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tooltest {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;  // exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// How long a run may take before the tool is killed (its status then -1): a tool that hangs
// fails its test rather than stalling the suite.
constexpr std::chrono::seconds toolDeadline{60};

// The tool with these arguments, standard input fed from input, outside any terminal (so it
// can ask for no password and draws no progress).
ToolRun runTool(const std::vector<std::string>& args, const std::string& input = {}, const fs::path& cwd = {});

// The tool on a fresh pseudo-terminal: standard input, output and error and /dev/tty.
class TerminalSession {
public:
    explicit TerminalSession(const std::vector<std::string>& args, const fs::path& cwd = {});
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Reads until the output, from the end of the last match on, holds text; false on timeout
    // or when the tool ends first.
    bool expect(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30));
    // Types a line, as at the keyboard.
    void sendLine(const std::string& line);
    // Ctrl-C, through the terminal.
    void interrupt();
    // Ctrl-\, through the terminal: SIGQUIT, whose default action ends the tool with a core dump.
    void quit();
    // Waits for the end and gives the exit status (-1 when not a normal exit).
    int wait();
    // The tool's process, until wait() has returned.
    pid_t pid() const { return child_; }
    // After wait(): the tool ended by a signal and the system wrote a core dump of it.
    bool dumpedCore() const { return dumpedCore_; }
    // Everything the tool wrote to the terminal so far.
    const std::string& output() const { return output_; }

private:
    bool readSome(std::chrono::milliseconds timeout);
    void type(const std::string& keys);

    int master_ = -1;
    pid_t child_ = -1;
    std::string output_;
    std::size_t matched_ = 0;
    bool dumpedCore_ = false;
};

std::string toolPath();

}  // namespace tooltest
