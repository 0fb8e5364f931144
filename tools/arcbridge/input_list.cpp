#include "input_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace cli {

std::vector<std::string> readInputList(const std::string& file, bool nullSeparated) {
    const bool fromInput = file == "-";
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(fromInput ? stdin : std::fopen(file.c_str(), "rb"),
                                                       fromInput ? [](FILE*) { return 0; } : std::fclose);
    if (!stream) {
        throw std::runtime_error("cannot read the list of files " + file + ": " + std::strerror(errno));
    }
    const int separator = nullSeparated ? '\0' : '\n';
    std::vector<std::string> paths;
    std::string path;
    for (int c; (c = std::fgetc(stream.get())) != EOF;) {
        if (c != separator) {
            path += static_cast<char>(c);
        } else if (!path.empty()) {
            paths.push_back(std::move(path));
            path.clear();
        }
    }
    if (std::ferror(stream.get())) {
        throw std::runtime_error("cannot read the list of files " + file + ": " + std::strerror(errno));
    }
    if (!path.empty()) {
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace cli
