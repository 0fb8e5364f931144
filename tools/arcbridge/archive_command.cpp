#include "archive_command.h"

#include "archive_input.h"
#include "command_session.h"
#include "file_kind.h"
#include "text.h"

namespace cli {

ArchiveCommand::ArchiveCommand(CLI::App& app, const std::string& name, const std::string& description) {
    command_ = app.add_subcommand(name, description);
    archiveOption_ = command_->add_option("ARCHIVE", archive_, "The archive")->required();
    passwords_.addTo(*command_);
    tarball_.addTo(*command_);
}

int ArchiveCommand::run() {
    // An archive that is only read may come from standard input, as for the other commands.
    ArchiveInput input(archive_, passwords_);
    if (const int status = writes() ? 0 : input.check()) {
        return status;
    }
    const std::wstring archive = writes() ? toWide(archive_) : input.open();
    if (!checkArchiveToRead(archive) || (writes() && !checkArchiveToWrite(archive))) {
        return 1;
    }
    CommandSession session(passwords_, tarball_, archive_);
    HostSession& host = session.host();
    host.startAttempt();
    if (const int status = act(host, archive)) {
        return status;
    }
    return host.finish();
}

}  // namespace cli
