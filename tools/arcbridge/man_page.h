// The man page, arcbridge(1), made from the parser's model as --help is (help_format.h), with
// the sections that help has no room for: exit status, the JSON output, the environment.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

// The page in roff (man(7) macros), for the tool of this version.
std::string manPage(const CLI::App& app, const std::string& version);

}  // namespace cli
