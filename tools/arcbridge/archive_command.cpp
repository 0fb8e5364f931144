#include "archive_command.h"

#include "file_kind.h"
#include "text.h"

namespace cli {

ArchiveCommand::ArchiveCommand(CLI::App& app, const std::string& name, const std::string& description) {
    command_ = app.add_subcommand(name, description);
    command_->add_option("ARCHIVE", archive_, "The archive")->required();
    passwords_.addTo(*command_);
    tarball_.addTo(*command_);
}

int ArchiveCommand::run() {
    const std::wstring archive = toWide(archive_);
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
