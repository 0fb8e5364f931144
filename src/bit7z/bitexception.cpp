#include "bit7z/bitexception.hpp"

#include <utility>

namespace bit7z {

// The base copies the message before the member moves from it.
BitException::BitException(std::string message, std::error_code code)
    : std::system_error(code, message), message_(std::move(message)) {}

BitException BitException::withDescription(const std::string& message, std::error_code code) {
    return BitException(message + ": " + code.message(), code);
}

namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += (text.empty() ? "" : "; ") + problem;
    }
    return text;
}

}  // namespace

BitInputsChanged::BitInputsChanged(std::vector<std::string> problems, std::error_code code)
    : BitException(joined(problems), code), problems_(std::move(problems)) {}

}  // namespace bit7z
