#include "help_format.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::size_t kNameColumn = 30;

// The parser's own names of value types say nothing a user needs.
bool genericType(const std::string& type) { return type == "TEXT" || type == "INT" || type == "UINT"; }

// A value's name: the name given to it, else its choices ("{7z,zip}"), else its range.
std::string valueName(const CLI::Option& option) {
    const std::string type = option.get_type_name();
    const auto colon = type.find(':');
    const std::string base = type.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : type.substr(colon + 1);
    if (!genericType(base) || rest.empty()) {
        return genericType(base) ? "VALUE" : base;
    }
    // "INT in [0 - 9]" says a range.
    if (rest.rfind(base + " in [", 0) == 0) {
        std::string range = rest.substr(base.size() + 5);
        range.erase(range.find(']'));
        const auto dash = range.find(" - ");
        return dash == std::string::npos ? range : range.substr(0, dash) + "-" + range.substr(dash + 3);
    }
    return rest;
}

// Display width in terminal columns of UTF-8 text: its code points, less continuation bytes.
std::size_t columnsOf(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

OptionText describeOption(const CLI::Option& option, bool positional) {
    OptionText text;
    if (positional) {
        text.names = option.get_name(true, false);
        if (option.get_expected_max() > 1) {
            text.names += "...";
        }
    } else {
        std::string names;
        for (const std::string& name : option.get_snames()) {
            names += (names.empty() ? "-" : ", -") + name;
        }
        for (const std::string& name : option.get_lnames()) {
            names += (names.empty() ? "--" : ", --") + name;
        }
        text.names = names;
        if (option.get_type_size() != 0) {
            text.value = valueName(option);
        }
    }
    text.description = option.get_description();
    if (!option.get_default_str().empty()) {
        text.description += " (default: " + option.get_default_str() + ")";
    }
    return text;
}

HelpFormatter::HelpFormatter(std::size_t columns) : columns_(columns) { column_width(kNameColumn); }

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
    const OptionText text = describeOption(*option, positional);
    const std::string left = "  " + text.names + (text.value.empty() ? "" : " " + text.value);
    const std::string indent(kNameColumn, ' ');
    if (columnsOf(left) + 2 > kNameColumn) {
        return left + "\n" + indent + wrapped(text.description, columns_, indent, kNameColumn);
    }
    return left + std::string(kNameColumn - columnsOf(left), ' ') +
           wrapped(text.description, columns_, indent, kNameColumn);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    const std::string description = app->get_description();
    if (description.empty()) {
        return {};
    }
    std::string out;
    std::istringstream lines(description);
    for (std::string line; std::getline(lines, line);) {
        out += wrapped(line, columns_, "", 0);
    }
    return out + "\n";
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    const std::string footer = app->get_footer();
    return footer.empty() ? std::string() : wrapped(footer, columns_, "", 0);
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    std::string usage = CLI::Formatter::make_usage(app, std::move(name));
    while (!usage.empty() && usage.back() == '\n') {
        usage.pop_back();
    }
    return wrapped(usage, columns_, std::string(7, ' '), 0);
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
    const std::string left = "  " + command->get_name();
    const std::string indent(kNameColumn, ' ');
    const std::string start = columnsOf(left) + 2 > kNameColumn
                                  ? left + "\n" + indent
                                  : left + std::string(kNameColumn - columnsOf(left), ' ');
    return start + wrapped(command->get_description(), columns_, indent, kNameColumn);
}

// --help-all shows each command indented by two columns: made two columns narrower.
std::string HelpFormatter::make_expanded(const CLI::App* command) const {
    const HelpFormatter narrower(columns_ > 42 ? columns_ - 2 : 40);
    return narrower.CLI::Formatter::make_expanded(command);
}

std::size_t helpColumns() {
    std::size_t columns = 80;
    if (const char* text = std::getenv("COLUMNS"); text != nullptr && std::atoi(text) > 0) {
        columns = static_cast<std::size_t>(std::atoi(text));
    } else if (winsize size{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        columns = size.ws_col;
    }
    return std::clamp<std::size_t>(columns, 40, 100);
}

std::string wrapped(const std::string& text, std::size_t limit, const std::string& indent, std::size_t start) {
    std::string out;
    std::size_t used = start;
    bool lineEmpty = true;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::size_t length = columnsOf(word);
        if (!lineEmpty && used + 1 + length > limit) {
            out += "\n" + indent;
            used = columnsOf(indent);
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++used;
        }
        out += word;
        used += length;
        lineEmpty = false;
    }
    return out + "\n";
}

}  // namespace cli
