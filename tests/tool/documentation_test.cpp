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
        // Option lines start with the option; "Excludes:" lists others after it.
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] != '-') {
            continue;
        }
        const std::string names = line.substr(start, line.find(' ', start) - start);
        for (std::sregex_iterator it(names.begin(), names.end(), option), end; it != end; ++it) {
            options.insert((*it)[2]);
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
    EXPECT_EQ(completed({"extract", "--overwrite=re"}), (std::set<std::string>{"replace", "rename"}));
    EXPECT_EQ(completed({"extract", "--keep"}), (std::set<std::string>{"--keep-going"}));
    EXPECT_EQ(completed({"extract", "--overwrite", ""}), (std::set<std::string>{"ask", "replace", "skip", "rename"}));
    EXPECT_EQ(completed({"list", path("sample/a.t")}), (std::set<std::string>{path("sample/a.txt")}));
}

TEST_F(Documentation, TheManPageIsMadeFromTheHelp) {
    const std::string page = ARCBRIDGE_MAN_PAGE;
    if (page.empty()) {
        GTEST_SKIP() << "help2man is not installed: no man page is made";
    }
    const std::string text = fixtures::readFile(page);
    EXPECT_NE(text.find(".TH ARCBRIDGE \"1\""), std::string::npos);
    EXPECT_NE(text.find("arcbridge \\- compress, extract and browse archives"), std::string::npos);
    // Every command and its options, from the help of all commands.
    for (const auto& command : commands) {
        EXPECT_NE(text.find("\n" + command + "\n"), std::string::npos) << command;
    }
    for (const std::string option : {"\\-\\-keep\\-going", "\\-\\-no\\-solid", "\\-\\-folders\\-only"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    EXPECT_NE(text.find(".SH \"SEE ALSO\""), std::string::npos);
}

}  // namespace
}  // namespace tooltest
