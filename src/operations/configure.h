// The one place where an engine handler (extractor, reader, editor, compressor) is set up for
// an operation over a session, always in the same order: the name encoding (before anything
// opens the archive), how links and tarballs are read, the adapters, the overwrite question,
// the password.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitdefines.hpp"
#include "operations/passwords.h"
#include "session/session.h"

namespace arcbridge::operations {

// Which of the session's reading settings the handler takes.
enum class Reading {
    LinksAndTarballs,
    // An archive taken out of a staged file is read as it is.
    LinksOnly,
    // The handler's own defaults: a handler that writes, or one whose flow decides later.
    AsMade,
};

// Which adapters report to the host. Every handler that reports reads names with the host's
// encoding, set before it opens the archive: a staged stream may turn out to hold the host's
// entries (a tarball) only once it is open.
enum class Reports {
    // Total, progress and file names, and the overwrite question.
    All,
    // All but the file names: the operation has shown the host every entry already.
    NoFileNames,
    // Total and progress alone: what the handler writes is not what the host gets (a tarball's
    // entries are, once the flow gives it the other adapters).
    ProgressOnly,
    // Nothing: the handler's work is not the host's to see.
    None,
};

struct HandlerPolicy {
    Reading reading = Reading::LinksAndTarballs;
    Reports reports = Reports::All;
    PasswordPolicy password = PasswordPolicy::StoredOnly;
    // See applyPassword.
    const bool* opening = nullptr;
    // Whether entries lose the session's leading path components (Bit7zDelegate::
    // setStripComponents) or keep their stored paths: the interactive extraction places each
    // entry by the path the host was asked about.
    bool stripped = true;
};

// The adapters hold the session: the handler must not outlive it.
void configure(bit7z::BitAbstractArchiveHandler& handler, Session& session, const HandlerPolicy& policy);

// The host's overwrite question for one run, with an "All" answer kept for the rest of it;
// empty without an Overwrite callback (files are then replaced).
bit7z::OverwriteCallback overwriteQuestion(const Session& session);

}  // namespace arcbridge::operations
