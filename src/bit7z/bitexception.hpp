/// @file
/// The exception that the throwing members of the interface raise.
#pragma once

#include "bitdefines.hpp"

#include <string>
#include <system_error>
#include <vector>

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
/// message names the first one skipped, the code is the system's reason. Callers that run
/// several extractions as one operation go on after it and report it at the end.
class BIT7Z_API BitSkippedItems final : public BitException {
public:
    using BitException::BitException;
};

/// A compression whose archive is written but some of whose inputs changed as they were read
/// or were left out: problems() holds one sentence for each, naming the file; the message is
/// them all, separated by "; ".
class BIT7Z_API BitInputsChanged final : public BitException {
public:
    BitInputsChanged(std::vector<std::string> problems, std::error_code code);

    const std::vector<std::string>& problems() const noexcept { return problems_; }

private:
    std::vector<std::string> problems_;
};

}  // namespace bit7z
