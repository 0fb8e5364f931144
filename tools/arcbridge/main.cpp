// arcbridge: the command-line host. It drives the library only through Bit7zDelegate,
// CFileManger and FileInfo, as a desktop archiver does.
#include "command.h"
#include "host_session.h"
#include "interrupt.h"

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
// steps of some operations; those are reported as the Exception callback's reports look.
int runCommand(Command& command) {
    try {
        return command.run();
    } catch (const std::system_error& failure) {
        printFailure(failure.code().default_error_condition().value(), failure.what(), command.subject());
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
    try {
        return cli::runTool(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "arcbridge: %s\n", failure.what());
    }
    return 1;
}
