/// @file
/// The exception that the throwing members of the interface raise.
#pragma once

#include "bitdefines.hpp"

#include <string>
#include <system_error>

namespace bit7z {

/// Every failure of the wrapper, and what the throwing members of the interface throw.
/// what() is exactly the message given by the throw site (UTF-8), so the texts that callers
/// compare against stay intact. code() is in one of the categories of biterror.hpp or the
/// system's, and compares equal to the std::errc that fits (a missing file, a wrong password
/// as std::errc::operation_not_permitted ...).
class BIT7Z_API BitException : public std::system_error {
public:
    BitException(std::string message, std::error_code code);

    /// The message, without the code's description.
    const char* what() const noexcept override { return message_.c_str(); }

    /// The message followed by ": " and the description of the code.
    static BitException withDescription(const std::string& message, std::error_code code);

private:
    std::string message_;
};

/// An extraction into a folder that wrote every entry it could but could not create some: the
/// message names the first one skipped, the code is the system's reason. Also a compression
/// whose archive is written but some of whose inputs changed as they were read or were left
/// out: the message names each, one a line. Callers that run
/// several extractions as one operation go on after it and report it at the end.
class BIT7Z_API BitSkippedItems final : public BitException {
public:
    using BitException::BitException;
};

}  // namespace bit7z
