// compress -T/--files-from: the paths to add, read from a file or standard input, one a line,
// or separated by NUL bytes (--null) as find -print0 writes them.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The paths listed in file ("-" for standard input). Empty entries are skipped; a line's
// carriage return before its end stays, as tar keeps it. Throws std::runtime_error when the
// file cannot be read.
std::vector<std::string> readInputList(const std::string& file, bool nullSeparated);

}  // namespace cli
