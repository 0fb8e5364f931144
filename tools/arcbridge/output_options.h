// -q/--quiet and -v/--verbose, which every command that does work offers.
#pragma once

#include "host_session.h"

#include <CLI/CLI.hpp>

namespace cli {

struct OutputOptions {
    bool quiet = false;
    bool verbose = false;

    void addTo(CLI::App& command) {
        auto* quietFlag = command.add_flag("-q,--quiet", quiet, "Report errors only: no progress line, no notes");
        auto* verboseFlag =
            command.add_flag("-v,--verbose", verbose, "Name each entry as it is written, as tar -v does");
        quietFlag->excludes(verboseFlag);
    }
    Verbosity verbosity() const {
        if (quiet) {
            return Verbosity::Quiet;
        }
        return verbose ? Verbosity::Verbose : Verbosity::Normal;
    }
};

}  // namespace cli
