#include "catalogue_command.h"

#include "text.h"

namespace cli {

CatalogueCommand::CatalogueCommand(CLI::App& app, const std::string& name, const std::string& description) {
    command_ = app.add_subcommand(name, description);
    command_->add_option("ARCHIVE", archive_, "The archive")->required();
    passwords_.addTo(*command_);
    nameEncoding_.addTo(*command_);
}

int CatalogueCommand::run() {
    PasswordSource source = passwords_.source();
    HostSession host(source, archive_);
    CatalogueSession session(host, toWide(archive_));
    session.catalogue().setNameEncoding(toWide(nameEncoding_.name));
    if (const int status = session.open()) return status;
    return show(session);
}

} // namespace cli
