// arcbridge: the command-line host. It drives the library only through Bit7zDelegate,
// CFileManger and FileInfo, as a desktop archiver does.
#include "command.h"
#include "help_format.h"
#include "host_session.h"
#include "interrupt.h"
#include "man_page.h"
#include "secret_text.h"
#include "text.h"
#include "version.h"

#include <arcbridge/version.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <regex>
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
        if (InterruptWatch::requested()) {
            return reportInterrupted();
        }
        printReport(hostkit::thrownFailure(failure, toWide(command.subject())));
    } catch (const std::exception& failure) {
        if (InterruptWatch::requested()) {
            return reportInterrupted();
        }
        std::fprintf(stderr, "arcbridge: %s\n", printable(toWide(failure.what())).c_str());
    }
    return 1;
}

// The parser's own words for two of its errors, said as the tool says things.
std::string usageSentence(const std::string& parserText) {
    static const std::regex repeated(R"(^(\S+): At Most 1 required but received \d+$)");
    static const std::regex unexpected(R"(^The following arguments? (was|were) not expected: (.*)$)");
    std::smatch match;
    if (std::regex_match(parserText, match, repeated)) {
        return match[1].str() + " takes one value: give it once";
    }
    if (std::regex_match(parserText, match, unexpected)) {
        return "too many arguments: " + match[2].str();
    }
    return parserText;
}

// The parser's own usage errors read like the tool's.
std::string usageFailure(const CLI::App* app, const CLI::Error& error) {
    const std::string text = CLI::FailureMessage::simple(app, error);
    const std::string first = error.what();
    if (text.rfind(first, 0) != 0) {
        return "arcbridge: " + text;
    }
    return "arcbridge: " + usageSentence(first) + text.substr(first.size());
}

// A first argument that is no option and no subcommand: named, rather than left to the
// parser, which would only say that a subcommand is required.
const char* unknownCommand(const CLI::App& app, int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        return nullptr;
    }
    const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
    const bool known = std::any_of(commands.begin(), commands.end(),
                                   [&](const CLI::App* command) { return command->check_name(argv[1]); });
    return known ? nullptr : argv[1];
}

// The subcommands in the order the help lists them. Each is made only when needed: CLI11's
// model of them all costs more than listing a small archive.
struct CommandMaker {
    const char* name;
    std::unique_ptr<Command> (*make)(CLI::App&);
};
constexpr CommandMaker kCommands[] = {
    {"compress", makeCompressCommand}, {"extract", makeExtractCommand}, {"list", makeListCommand},
    {"find", makeFindCommand},         {"detect", makeDetectCommand},   {"info", makeInfoCommand},
    {"delete", makeDeleteCommand},     {"rename", makeRenameCommand},   {"test", makeTestCommand},
};

// The one subcommand a run names first, unless it asks for what shows them all; null then.
const CommandMaker* namedCommand(int argc, char** argv) {
    if (argc < 2) {
        return nullptr;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help-all") == 0 || std::strcmp(argv[i], "--man-page") == 0) {
            return nullptr;
        }
    }
    const auto* named = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const CommandMaker& maker) { return std::strcmp(argv[1], maker.name) == 0; });
    return named == std::end(kCommands) ? nullptr : named;
}

int runTool(int argc, char** argv) {
    CLI::App app{"arcbridge: compress, extract and browse archives through the ArcBridge library.\n"
                 "Exit status: 0 success, 1 a failed operation, 2 bad usage, 130 interrupted.",
                 "arcbridge"};
    app.require_subcommand(1, 1);
    // The subcommands made below inherit it.
    app.formatter(std::make_shared<HelpFormatter>(helpColumns()));
    app.failure_message(usageFailure);
    app.set_help_all_flag("--help-all", "Show the help of every command");
    app.set_version_flag(
        "-V,--version", [] { return versionText(); }, "Show the versions of the tool, the library and the engine");
    // The man page is made by the build from the same model as the help; no user needs the
    // option, so the help does not show it.
    app.add_flag_callback("--man-page",
                          [&app] {
                              std::fputs(manPage(app, ARCBRIDGE_VERSION_STRING).c_str(), stdout);
                              throw CLI::Success();
                          })
        ->group("");
    std::vector<std::unique_ptr<Command>> commands;
    if (const CommandMaker* named = namedCommand(argc, argv)) {
        commands.push_back(named->make(app));
    } else {
        for (const CommandMaker& maker : kCommands) {
            commands.push_back(maker.make(app));
        }
    }
    if (const char* unknown = unknownCommand(app, argc, argv)) {
        return usageError("unknown command '" + printable(toWide(unknown)) + "'");
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help is a success; every other parse error is bad usage, whatever CLI11 numbers it.
        return app.exit(error) == 0 ? 0 : usageStatus;
    }
    InterruptWatch interrupts;
    for (const auto& command : commands) {
        if (command->parsed() != nullptr) {
            return runCommand(*command);
        }
    }
    return usageStatus;
}

// What was written to standard output may still sit in a buffer: a full disk or a closed pipe
// shows only when it is flushed, and a listing that did not arrive is no success.
int finishOutput(int status) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno;
    if (flushed && !std::ferror(stdout) && std::cout.good()) {
        return status;
    }
    // An earlier write that failed leaves no reason behind; only the flush's own is known.
    if (flushed || reason == 0) {
        std::fputs("arcbridge: cannot write to standard output\n", stderr);
    } else {
        std::fprintf(stderr, "arcbridge: cannot write to standard output: %s\n", std::strerror(reason));
    }
    return status == 0 ? 1 : status;
}

}  // namespace

}  // namespace cli

int main(int argc, char** argv) {
    cli::shieldProcessMemory();
    int status = 1;
    try {
        status = cli::runTool(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "arcbridge: %s\n", failure.what());
    }
    return cli::finishOutput(status);
}
