// The archive a command reads: the path given, or "-" for standard input, which is copied into
// a file the library can open by path. Standard input serves one of the archive and the password.
#pragma once

#include "password_options.h"
#include "standard_streams.h"

#include <optional>
#include <string>

namespace cli {

class ArchiveInput {
public:
    ArchiveInput(const std::string& given, const PasswordOptions& passwords);

    bool fromStandardInput() const { return fromInput_; }
    // The usage error of an archive and a password that both come from standard input; 0 when
    // they do not.
    int check() const;
    // Copies standard input when it is the archive, then gives the path to open. Throws
    // std::runtime_error as SpooledInput does.
    const std::wstring& open();

private:
    bool fromInput_;
    bool passwordFromInput_;
    std::wstring path_;
    std::optional<SpooledInput> spooled_;
};

}  // namespace cli
