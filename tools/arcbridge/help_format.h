// The tool's help, for the terminal and for the man page, made from one model: the parser's
// own commands and options (CLI11's App and Option), so that the two never disagree.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

// One option or positional as people read it.
struct OptionText {
    std::string names;  // "-h, --help"; a positional's name, "ARCHIVE"
    std::string value;  // what it takes, "PATTERN", "{ask,replace,skip,rename}"; empty for a flag
    std::string description;  // with its default, when it has one
};
OptionText describeOption(const CLI::Option& option, bool positional);

// The help for a terminal of `columns` columns: names shown as "-h, --help", their value after
// them, and every description wrapped at a word so that no line runs past the edge.
class HelpFormatter final : public CLI::Formatter {
public:
    explicit HelpFormatter(std::size_t columns);

    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_expanded(const CLI::App* command) const override;

private:
    std::size_t columns_;
};

// The width to wrap the help at: $COLUMNS, else standard output's terminal, else 80; never
// less than 40, and at most 100 so that lines stay readable on a wide window.
std::size_t helpColumns();

// text wrapped at words so that no line passes `limit` columns, ending in a line break: the
// first line goes on from column `start` (what stands before it is the caller's), the others
// start after indent. A word longer than a line stands alone on its line.
//   wrapped("a bb ccc", 6, "  ", 0) => "a bb\n  ccc\n"
std::string wrapped(const std::string& text, std::size_t limit, const std::string& indent, std::size_t start);

}  // namespace cli
