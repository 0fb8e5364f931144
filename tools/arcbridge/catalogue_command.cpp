#include "catalogue_command.h"

#include "archive_input.h"
#include "command_session.h"
#include "standard_streams.h"
#include "text.h"

#include <cstdio>

namespace cli {

CatalogueCommand::CatalogueCommand(CLI::App& app, const std::string& name, const std::string& description) {
    command_ = app.add_subcommand(name, description);
    command_->add_option("ARCHIVE", archive_, "The archive; - reads it from standard input")->required();
    passwords_.addTo(*command_);
    nameEncoding_.addTo(*command_);
    tarball_.addTo(*command_);
}

int CatalogueCommand::run() {
    ArchiveInput input(archive_, passwords_);
    if (const int status = input.check()) {
        return status;
    }
    const std::wstring archive = input.open();
    CommandSession hosting(passwords_, tarball_, archive_);
    CatalogueSession session(hosting.host(), archive);
    session.catalogue().setNameEncoding(toWide(nameEncoding_.name));
    if (const int status = session.open()) {
        return status;
    }
    const int status = show(session);
    // After the listing, so that it stays whole on standard output: a cut or damaged archive
    // lists what the engine could read of it, which may lack entries.
    const CFileManger& catalogue = session.catalogue();
    if (catalogue.archiveWarning().empty()) {
        return status;
    }
    std::fprintf(stderr, "arcbridge: %s: warning: %s\n", printable(shownArchive(archive)).c_str(),
                 printable(catalogue.archiveWarning()).c_str());
    return status == 0 && catalogue.archiveDamaged() && failsOnDamage() ? 1 : status;
}

}  // namespace cli
