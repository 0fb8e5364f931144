// What is installed beside the tool: the man page made from its help, and bash completion
// that offers what the tool takes.
#include "tool_support.h"

#include <regex>
#include <set>
#include <sstream>

namespace tooltest {
namespace {

using Documentation = ToolTest;

const std::vector<std::string> commands{"compress", "extract", "list",   "find", "detect",
                                        "info",     "delete",  "rename", "test"};

// The options that a command's --help names.
std::set<std::string> optionsInHelp(const std::string& command) {
    const ToolRun help = runTool({command, "--help"});
    std::set<std::string> options;
    const std::regex option(R"((^|[ ,])(--?[a-zA-Z][a-zA-Z-]*))");
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // Option lines start with the option two columns in ("-h, --help", then its value after
        // one space, its description after two); wrapped descriptions are indented further.
        if (line.rfind("  -", 0) != 0) {
            continue;
        }
        std::istringstream names(line.substr(2, line.find("  ", 2) - 2));
        for (std::string name; std::getline(names, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            // A value of choices ("{7z,zip}") holds commas too.
            if (name.rfind("-", 0) == 0) {
                options.insert(name.substr(0, name.find(' ')));
            }
        }
    }
    // The top level's help of all commands, which each command repeats.
    options.erase("--help-all");
    return options;
}

// The words the completion offers after the given ones (the last is the word being typed).
std::set<std::string> completed(const std::vector<std::string>& words) {
    std::string list;
    for (const auto& word : words) {
        list += " '" + word + "'";
    }
    const std::string script = "source '" ARCBRIDGE_COMPLETION "'; COMP_WORDS=(arcbridge" + list +
                               "); COMP_CWORD=" + std::to_string(words.size()) +
                               "; _arcbridge; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const auto run = fixtures::run({"bash", "-c", script});
    std::set<std::string> words_;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            words_.insert(line);
        }
    }
    return words_;
}

TEST_F(Documentation, CompletionOffersWhatTheToolTakes) {
    EXPECT_EQ(completed({""}),
              (std::set<std::string>{"compress", "extract", "list", "find", "detect", "info", "delete", "rename",
                                     "test", "-h", "--help", "--help-all", "-V", "--version"}));
    for (const auto& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_EQ(completed({command, "-"}), optionsInHelp(command));
    }
    EXPECT_EQ(completed({"compress", "--format", ""}),
              (std::set<std::string>{"7z", "zip", "bz2", "xz", "wim", "tar", "gz"}));
    EXPECT_EQ(completed({"find", "x.7z", "a", "--by", ""}), (std::set<std::string>{"name", "ext", "folder", "path"}));
    // A value given after "=" is the option's, not a file name.
    EXPECT_EQ(completed({"compress", "--format=z"}), (std::set<std::string>{"zip"}));
    // As bash itself splits the line ("--format", "=", "z"), through bash-completion's own
    // parsing (_init_completion -s) where it is installed.
    if (fs::exists("/usr/share/bash-completion/bash_completion")) {
        const std::string script =
            "source /usr/share/bash-completion/bash_completion; source '" ARCBRIDGE_COMPLETION "'; "
            "COMP_LINE='arcbridge compress --format=z'; COMP_POINT=${#COMP_LINE}; "
            "COMP_WORDS=(arcbridge compress --format = z); COMP_CWORD=4; _arcbridge; printf '%s\\n' "
            "\"${COMPREPLY[@]}\"";
        EXPECT_EQ(fixtures::run({"bash", "-c", script}).output, "zip\n");
    }
    EXPECT_EQ(completed({"extract", "--overwrite=re"}), (std::set<std::string>{"replace", "rename"}));
    EXPECT_EQ(completed({"extract", "--keep"}), (std::set<std::string>{"--keep-going"}));
    EXPECT_EQ(completed({"extract", "--overwrite", ""}), (std::set<std::string>{"ask", "replace", "skip", "rename"}));
    EXPECT_EQ(completed({"list", path("sample/a.t")}), (std::set<std::string>{path("sample/a.txt")}));
}

TEST_F(Documentation, TheManPageIsMadeFromTheHelp) {
    const auto unpacked = fixtures::run({"gzip", "-dc", ARCBRIDGE_MAN_PAGE});
    ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    const std::string& text = unpacked.output;
    EXPECT_NE(text.find(".TH ARCBRIDGE \"1\""), std::string::npos);
    EXPECT_NE(text.find("arcbridge \\- compress, extract and browse archives"), std::string::npos);
    // Every command, and every option that its help names.
    for (const auto& command : commands) {
        EXPECT_NE(text.find("\n.SS " + command + "\n"), std::string::npos) << command;
        for (std::string option : optionsInHelp(command)) {
            std::string escaped;
            for (const char c : option) {
                escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            }
            EXPECT_NE(text.find("\\fB" + escaped + "\\fR"), std::string::npos) << command << " " << option;
        }
    }
    // The sections that help has no room for, and none of the parser's labels.
    for (const char* section : {".SH \"EXIT STATUS\"", ".SH JSON", ".SH ENVIRONMENT", ".SH \"SEE ALSO\""}) {
        EXPECT_NE(text.find(section), std::string::npos) << section;
    }
    for (const char* label : {"TEXT REQUIRED", "REQUIRED", "Excludes", "Subcommands:"}) {
        EXPECT_EQ(text.find(label), std::string::npos) << label;
    }
    // Nothing that man would read as a request of its own.
    const auto rendered =
        fixtures::run({"sh", "-c", "gzip -dc \"$0\" | man -l -Tutf8 - 2>&1 >/dev/null", ARCBRIDGE_MAN_PAGE});
    EXPECT_EQ(rendered.output, "");
}

// Help fits the terminal it is shown on, and names options as "-h, --help".
TEST_F(Documentation, HelpIsWrappedToTheTerminalWidth) {
    std::vector<std::vector<std::string>> helps{{"--help"}, {"--help-all"}};
    for (const auto& command : commands) {
        helps.push_back({command, "--help"});
    }
    for (const std::string columns : {"60", "80"}) {
        for (const auto& help : helps) {
            const std::string command = help[0];
            std::vector<std::string> args{"env", "COLUMNS=" + columns, toolPath()};
            args.insert(args.end(), help.begin(), help.end());
            const auto run = fixtures::run(args);
            ASSERT_EQ(run.status, 0) << run.output;
            std::istringstream lines(run.output);
            for (std::string line; std::getline(lines, line);) {
                std::size_t width = 0;
                for (const char c : line) {
                    width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
                }
                EXPECT_LE(width, std::stoul(columns)) << command << ": " << line;
            }
            EXPECT_NE(run.output.find("  -h, --help "), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("REQUIRED"), std::string::npos) << run.output;
        }
    }
}

}  // namespace
}  // namespace tooltest
