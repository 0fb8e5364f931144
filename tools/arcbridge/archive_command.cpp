#include "archive_command.h"

#include "file_kind.h"
#include "standard_streams.h"
#include "text.h"

#include <optional>

namespace cli {

ArchiveCommand::ArchiveCommand(CLI::App& app, const std::string& name, const std::string& description) {
    command_ = app.add_subcommand(name, description);
    archiveOption_ = command_->add_option("ARCHIVE", archive_, "The archive")->required();
    passwords_.addTo(*command_);
    tarball_.addTo(*command_);
}

int ArchiveCommand::run() {
    // An archive that is only read may come from standard input, as for the other commands.
    std::optional<SpooledInput> spooled;
    std::wstring archive = toWide(archive_);
    if (!writes() && isStandardStream(archive_)) {
        if (passwords_.fromStandardInput()) {
            return usageError("the archive and the password cannot both come from standard input");
        }
        archive = spooled.emplace().path();
    }
    if (!checkArchiveToRead(archive) || (writes() && !checkArchiveToWrite(archive))) {
        return 1;
    }
    PasswordSource source = passwords_.source();
    HostSession host(source, archive_);
    host.setTarballs(tarball_.on());
    host.startAttempt();
    if (const int status = act(host, archive)) {
        return status;
    }
    return host.finish();
}

}  // namespace cli
