/*
 * Builds exceptions that keep the given message apart from the text std::system_error composes.
 */
#include "bit7z/bitexception.hpp"

#include <utility>

namespace bit7z {

// The base copies the message before the member moves from it.
BitException::BitException(std::string message, std::error_code code)
    : std::system_error(code, message), message_(std::move(message)) {}

BitException BitException::withDescription(const std::string& message, std::error_code code) {
    return BitException(message + ": " + code.message(), code);
}

}  // namespace bit7z
