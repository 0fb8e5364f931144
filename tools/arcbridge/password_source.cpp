#include "password_source.h"

#include "interrupt.h"
#include "text.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace cli {

namespace {

// A terminal's own line editing keeps a line shorter than this; a file could go on for ever.
constexpr std::size_t maxPasswordBytes = 4096;
using LineBuffer = std::array<char, maxPasswordBytes>;
// Linux's line editing keeps the first 4095 bytes of a line and drops the rest without a word,
// so a line of that length may have been cut.
constexpr std::size_t maxTerminalPasswordBytes = 4094;

// A line typed on the terminal that is too long to have reached the tool whole.
class PasswordTooLong : public std::runtime_error {
public:
    PasswordTooLong()
        : std::runtime_error("the password is longer than " + std::to_string(maxTerminalPasswordBytes) +
                             " bytes, the most a terminal line holds whole") {}
};

// The terminal's file descriptor with echo switched off for as long as this lives.
class SilentTerminal {
public:
    SilentTerminal() : fd_(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (fd_ < 0 || tcgetattr(fd_, &saved_) != 0) {
            return;
        }
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        // TCSANOW, not TCSAFLUSH: answers typed ahead must not be thrown away.
        restore_ = tcsetattr(fd_, TCSANOW, &quiet) == 0;
    }
    ~SilentTerminal() {
        if (restore_) {
            tcsetattr(fd_, TCSANOW, &saved_);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;

    bool usable() const { return restore_; }
    int fd() const { return fd_; }

private:
    int fd_;
    termios saved_{};
    bool restore_ = false;
};

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

enum class LineEnd {
    Newline,
    EndOfInput,
    TooLong,  // the buffer is full and no newline came
    Failed,  // a read error (errno tells) or Ctrl-C
};

// Reads one line from fd into buffer, byte by byte so that nothing after it is taken from a
// terminal, and never more than the buffer holds.
LineEnd readLine(int fd, LineBuffer& buffer, std::size_t& length) {
    // Ctrl-C may reach another thread of the process (the engine's), or arrive just before the
    // read starts, so a blocked read is not reliably interrupted: wait in short slices and
    // look at the flag between them.
    constexpr int sliceMilliseconds = 100;
    length = 0;
    for (;;) {
        if (InterruptWatch::requested()) {
            return LineEnd::Failed;
        }
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, sliceMilliseconds);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        if (ready < 0) {
            return LineEnd::Failed;
        }
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return LineEnd::Failed;
        }
        if (got == 0) {
            return LineEnd::EndOfInput;
        }
        if (c == '\n') {
            return LineEnd::Newline;
        }
        if (length == buffer.size()) {
            return LineEnd::TooLong;
        }
        buffer[length++] = c;
    }
}

SecretText decode(LineBuffer& buffer, std::size_t length) {
    if (length > 0 && buffer[length - 1] == '\r') {
        --length;
    }
    SecretText secret(toWide(std::string_view(buffer.data(), length)));
    wipeMemory(buffer.data(), buffer.size());
    return secret;
}

// Asks on the controlling terminal with echo off; nothing when there is no terminal or the
// read was interrupted. Throws PasswordTooLong rather than take a password that may be cut.
std::optional<SecretText> askTerminal(const std::string& prompt) {
    SilentTerminal terminal;
    if (!terminal.usable()) {
        return std::nullopt;
    }
    writeAll(terminal.fd(), prompt);
    LineBuffer buffer{};
    std::size_t length = 0;
    const LineEnd end = readLine(terminal.fd(), buffer, length);
    if (end == LineEnd::Newline && length <= maxTerminalPasswordBytes) {
        return decode(buffer, length);
    }
    wipeMemory(buffer.data(), buffer.size());
    // The line's end has been echoed already; otherwise the next text needs a line of its own.
    if (end != LineEnd::Newline) {
        writeAll(terminal.fd(), "\n");
    }
    if (end == LineEnd::Newline || end == LineEnd::TooLong) {
        // The rest of the line is dropped, not left for the next question or the shell.
        tcflush(terminal.fd(), TCIFLUSH);
        throw PasswordTooLong();
    }
    return std::nullopt;
}

}  // namespace

PasswordSource PasswordSource::fromFile(const std::filesystem::path& file) {
    const bool standardInput = file == "-";
    const std::string named = "the password file " + (standardInput ? "- (standard input)" : file.string());
    // Not only regular files: a pipe serves too (a shell's <(...) gives one). Standard input
    // is read up to the line's end and no further, so what follows stays for others.
    const int fd = standardInput ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot read " + named + ": " + std::strerror(errno));
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        throw std::runtime_error(named + " is a folder");
    }
    LineBuffer buffer{};
    std::size_t length = 0;
    const LineEnd end = readLine(fd, buffer, length);
    const int readError = errno;
    close(fd);
    if (end == LineEnd::TooLong || end == LineEnd::Failed) {
        wipeMemory(buffer.data(), buffer.size());
    }
    if (end == LineEnd::TooLong) {
        throw std::runtime_error("the first line of " + named + " is longer than " + std::to_string(maxPasswordBytes) +
                                 " bytes");
    }
    if (end == LineEnd::Failed) {
        throw std::runtime_error("cannot read " + named + ": " + std::strerror(readError));
    }
    // A file without a final newline is fine; only an empty line is not.
    PasswordSource source;
    source.fromFile_ = decode(buffer, length);
    if (source.fromFile_->empty()) {
        throw std::runtime_error(named + " is empty");
    }
    return source;
}

PasswordSource PasswordSource::fromTerminal() { return PasswordSource(); }

SecretText PasswordSource::forReading(const std::string& archive, bool afterWrong) {
    if (fromFile_) {
        // The file's password was rejected: asking the file again cannot help.
        return afterWrong ? SecretText() : SecretText(fromFile_->copy());
    }
    if (afterWrong && ++wrongAnswers_ >= maxWrongAnswers) {
        return SecretText();
    }
    const std::string prompt = (afterWrong ? "Wrong password. " : "") + std::string("Password for ") + archive + ": ";
    std::optional<SecretText> answer;
    try {
        answer = askTerminal(prompt);
    } catch (const PasswordTooLong& refused) {
        // Refused like an empty answer: cut short, it would not be the password typed.
        writeAll(STDERR_FILENO, "arcbridge: " + std::string(refused.what()) + "\n");
        return SecretText();
    }
    if (!answer) {
        // Ctrl-C during the question needs no explanation; a missing terminal does.
        if (!afterWrong && !InterruptWatch::requested()) {
            writeAll(STDERR_FILENO, "arcbridge: a password is needed: no terminal to ask on; use --password-file\n");
        }
        return SecretText();
    }
    return std::move(*answer);
}

SecretText PasswordSource::forWriting(const std::string& archive) {
    if (fromFile_) {
        return SecretText(fromFile_->copy());
    }
    auto first = askTerminal("New password for " + archive + ": ");
    if (!first) {
        throw std::runtime_error("a password was asked for, but there is no terminal; use --password-file");
    }
    if (first->empty()) {
        throw std::runtime_error("no password given");
    }
    auto second = askTerminal("Repeat the password: ");
    if (!second || !second->equals(*first)) {
        throw std::runtime_error("the passwords do not match");
    }
    return std::move(*first);
}

}  // namespace cli
