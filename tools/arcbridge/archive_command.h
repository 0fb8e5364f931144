// The commands that work on one archive file through a single facade call: delete, rename,
// test. They share the archive argument, the password option and the host session.
#pragma once

#include "command.h"
#include "host_session.h"
#include "password_options.h"
#include "tarball_option.h"

#include <string>

namespace cli {

class ArchiveCommand : public Command {
public:
    ArchiveCommand(CLI::App& app, const std::string& name, const std::string& description);

    int run() final;

protected:
    // Whether the command writes the archive anew (checked before as a write target).
    virtual bool writes() const { return true; }
    // Runs the facade call; a failure is reported through the session. Returns the exit status
    // of a failure of the command's own (bad arguments found late), else 0.
    virtual int act(HostSession& host, const std::wstring& archive) = 0;

    CLI::Option* archiveOption_ = nullptr;

private:
    PasswordOptions passwords_;
    TarballOption tarball_;
};

}  // namespace cli
