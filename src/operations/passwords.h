// How an operation obtains the password of an archive it reads: one value, chosen per
// operation, applied here.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitextractor.hpp"
#include "session/session.h"

#include <string>

namespace arcbridge::operations {

enum class PasswordPolicy {
    // The handler takes no password: it reads what needs none.
    None,
    // The session's stored password when there is one; the host is never asked.
    StoredOnly,
    // The stored password, else the host's answer when the engine asks for one.
    StoredOrAsk,
    // The whole archive is tested first, asking the host when the engine needs a password;
    // the extraction then uses the password the test worked with.
    Probe,
    // Stored, else asked for while the archive opens; an archive that needs a password
    // (one was asked for, or an entry is encrypted) is then probed before it is extracted,
    // one that needs none is extracted checked instead.
    Checked,
};

// Gives the handler what the policy says it starts with: the stored password, or the
// question to the host. opening, when given, tells whether the archive is being opened: a
// password asked for then is one of the encrypted listing (the host is asked with true).
void applyPassword(bit7z::BitAbstractArchiveHandler& handler, Session& session, PasswordPolicy policy,
                   const bool* opening = nullptr);

// The probe: the archive is tested in full by an extractor of extractor's format, with no
// adapters (nothing of the test reaches the host but a password request); a password obtained
// is then given to extractor.
void probeArchive(Session& session, bit7z::BitExtractor& extractor, const std::wstring& archive);

}  // namespace arcbridge::operations
