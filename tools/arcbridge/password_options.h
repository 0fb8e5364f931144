// The --password-file option that every command reading or writing archives offers.
#pragma once

#include "password_source.h"

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

struct PasswordOptions {
    std::string file;

    void addTo(CLI::App& command) {
        command
            .add_option("--password-file", file,
                        "Read the password from the first line of FILE (- for standard input) instead of "
                        "asking on the terminal")
            ->type_name("FILE");
    }
    bool fromFile() const { return !file.empty(); }
    bool fromStandardInput() const { return file == "-"; }
    // Throws std::runtime_error when the file cannot be read.
    PasswordSource source() const {
        return fromFile() ? PasswordSource::fromFile(file) : PasswordSource::fromTerminal();
    }
};

}  // namespace cli
