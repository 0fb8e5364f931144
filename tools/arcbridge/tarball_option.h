// --no-tarball: a tar inside gzip, bzip2, xz, zstd, lzma or Z (.tar.gz, .tgz, .tar.xz ...) is
// one archive for this tool, as for tar and bsdtar: its entries are listed, extracted and
// tested, and compress writes NAME.tar.gz in one step. The option keeps the one stream as the
// library gives it by default (list shows "NAME.tar", extract writes it).
#pragma once

#include <CLI/CLI.hpp>

namespace cli {

struct TarballOption {
    bool off = false;

    void addTo(CLI::App& command) {
        command.add_flag("--no-tarball", off,
                         "Treat a compressed tar (.tar.gz, .tgz, .tar.xz, .tar.zst, .tar.bz2 ...) as the one "
                         "compressed file it is, not as the tar's entries");
    }
    bool on() const { return !off; }
};

}  // namespace cli
