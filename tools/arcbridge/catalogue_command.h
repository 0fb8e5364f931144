// The commands that read an archive's catalogue: list, find, info. They share the archive
// argument, the password option and the opening.
#pragma once

#include "catalogue_session.h"
#include "command.h"
#include "name_encoding_option.h"
#include "password_options.h"
#include "tarball_option.h"

#include <string>

namespace cli {

class CatalogueCommand : public Command {
public:
    CatalogueCommand(CLI::App& app, const std::string& name, const std::string& description);

    int run() final;

protected:
    // Runs on the loaded catalogue; returns the exit status.
    virtual int show(CatalogueSession& session) = 0;
    // Whether an archive that the engine found damaged makes the command fail (exit 1) once
    // its warning is printed.
    virtual bool failsOnDamage() const { return true; }

private:
    PasswordOptions passwords_;
    NameEncodingOption nameEncoding_;
    TarballOption tarball_;
};

}  // namespace cli
