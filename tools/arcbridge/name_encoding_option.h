// --name-encoding NAME: the encoding of stored entry names that are not UTF-8, for the commands
// that read names (extract, list, find, info).
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace cli {

struct NameEncodingOption {
    std::string name;

    void addTo(CLI::App& command) {
        command
            .add_option("--name-encoding", name,
                        "Encoding of entry names that are not UTF-8, as iconv names it (GBK, CP866, SHIFT_JIS ...); "
                        "detected for zip, lha, arj, cab and old rar by default, kept as bytes for the others")
            ->type_name("NAME");
    }
};

}  // namespace cli
