// A subcommand: it declares its options on the parser and runs once they are parsed.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace cli {

// Exit statuses: 0 success, 1 a failed operation, 2 bad usage (130 after Ctrl-C).
constexpr int usageStatus = 2;

// Every command is a subcommand of the parser; most name one archive, which a failure raised
// out of run() is then reported against.
class Command {
public:
    virtual ~Command() = default;
    // The parsed subcommand, or null.
    CLI::App* parsed() const { return command_->parsed() ? command_ : nullptr; }
    virtual int run() = 0;
    // The file that a failure raised out of run() concerns, for its report; empty when none.
    const std::string& subject() const { return archive_; }

protected:
    CLI::App* command_ = nullptr;
    std::string archive_;
};

// Usage errors found after parsing, reported like the parser's own.
int usageError(const std::string& message);

std::unique_ptr<Command> makeCompressCommand(CLI::App& app);
std::unique_ptr<Command> makeExtractCommand(CLI::App& app);
std::unique_ptr<Command> makeListCommand(CLI::App& app);
std::unique_ptr<Command> makeFindCommand(CLI::App& app);
std::unique_ptr<Command> makeDetectCommand(CLI::App& app);
std::unique_ptr<Command> makeInfoCommand(CLI::App& app);
std::unique_ptr<Command> makeDeleteCommand(CLI::App& app);
std::unique_ptr<Command> makeRenameCommand(CLI::App& app);
std::unique_ptr<Command> makeTestCommand(CLI::App& app);

}  // namespace cli
