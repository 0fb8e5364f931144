// arcbridge: the command-line host. It drives the library only through Bit7zDelegate,
// CFileManger and FileInfo, as a desktop archiver does.
#include "command.h"
#include "host_session.h"
#include "interrupt.h"
#include "secret_text.h"
#include "text.h"

#include <cstdio>
#include <exception>
#include <system_error>
#include <vector>

namespace cli {

int usageError(const std::string& message) {
    std::fprintf(stderr, "arcbridge: %s\nRun with --help for more information.\n", message.c_str());
    return usageStatus;
}

namespace {

// The library raises from the facade's constructor (engine not loadable) and from the first
// steps of some operations; those are reported as the Exception callback's reports look. The
// tool's own failures (a password file that cannot be read, passwords that differ) are plain
// exceptions. A Ctrl-C that cut a question short is reported as the interruption it is.
int runCommand(Command& command) {
    try {
        return command.run();
    } catch (const std::system_error& failure) {
        if (InterruptWatch::requested()) return reportInterrupted();
        printFailure(failure.code().default_error_condition().value(), printable(toWide(failure.what())),
                     printable(toWide(command.subject())));
    } catch (const std::exception& failure) {
        if (InterruptWatch::requested()) return reportInterrupted();
        std::fprintf(stderr, "arcbridge: %s\n", printable(toWide(failure.what())).c_str());
    }
    return 1;
}

int runTool(int argc, char** argv) {
    CLI::App app{"arcbridge: compress, extract and browse archives through the ArcBridge library.\n"
                 "Exit status: 0 success, 1 a failed operation, 2 bad usage, 130 interrupted.",
                 "arcbridge"};
    app.require_subcommand(1, 1);
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeCompressCommand(app));
    commands.push_back(makeExtractCommand(app));
    commands.push_back(makeListCommand(app));
    commands.push_back(makeFindCommand(app));
    commands.push_back(makeDetectCommand(app));
    commands.push_back(makeInfoCommand(app));
    commands.push_back(makeDeleteCommand(app));
    commands.push_back(makeRenameCommand(app));
    commands.push_back(makeTestCommand(app));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help is a success; every other parse error is bad usage, whatever CLI11 numbers it.
        return app.exit(error) == 0 ? 0 : usageStatus;
    }
    InterruptWatch interrupts;
    for (const auto& command : commands) {
        if (command->parsed() != nullptr) return runCommand(*command);
    }
    return usageStatus;
}

} // namespace

} // namespace cli

int main(int argc, char** argv) {
    cli::shieldProcessMemory();
    try {
        return cli::runTool(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "arcbridge: %s\n", failure.what());
    }
    return 1;
}
