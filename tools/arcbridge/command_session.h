// The host session of a command on an archive: the password source its options give, the
// session naming the archive in prompts, and the tarball setting.
#pragma once

#include "host_session.h"
#include "password_options.h"
#include "password_source.h"
#include "tarball_option.h"

#include <string>

namespace cli {

class CommandSession {
public:
    // Throws std::runtime_error when the password file cannot be read, and what HostSession's
    // constructor throws.
    CommandSession(const PasswordOptions& passwords, const TarballOption& tarball, const std::string& archive)
        : source_(passwords.source()), host_(source_, archive) {
        host_.setTarballs(tarball.on());
    }
    CommandSession(const CommandSession&) = delete;
    CommandSession& operator=(const CommandSession&) = delete;

    HostSession& host() { return host_; }
    PasswordSource& source() { return source_; }

private:
    PasswordSource source_;
    HostSession host_;
};

}  // namespace cli
