#include "operations/passwords.h"

#include "bit7z/bitinputarchive.hpp"

namespace arcbridge::operations {

namespace {

void askWhenNeeded(bit7z::BitAbstractArchiveHandler& handler, Session& session, const bool* opening) {
    handler.setPasswordCallback(
        [&session, opening] { return session.OnPasswordRequest(opening != nullptr && *opening, std::wstring()); });
}

}  // namespace

void applyPassword(bit7z::BitAbstractArchiveHandler& handler, Session& session, PasswordPolicy policy,
                   const bool* opening) {
    switch (policy) {
    case PasswordPolicy::None:
    case PasswordPolicy::Probe: return;
    case PasswordPolicy::StoredOnly:
        // The stored password is kept and used: emptying it would lose a password set by the
        // host and make every encrypted archive fail.
        if (!session.extractPassword.empty()) {
            handler.setPassword(session.extractPassword);
        }
        return;
    case PasswordPolicy::StoredOrAsk:
    case PasswordPolicy::Checked:
        if (!session.extractPassword.empty()) {
            handler.setPassword(session.extractPassword);
        } else {
            askWhenNeeded(handler, session, opening);
        }
        return;
    }
}

void probeArchive(Session& session, bit7z::BitExtractor& extractor, const std::wstring& archive) {
    {
        // The extractor's format, not inFormat: a host callback may have reset the parameters.
        bit7z::BitExtractor probe(extractor.library(), extractor.format());
        askWhenNeeded(probe, session, nullptr);
        bit7z::BitInputArchive input(probe, archive);
        input.test();
    }
    if (!session.extractPassword.empty()) {
        extractor.setPassword(session.extractPassword);
    }
}

}  // namespace arcbridge::operations
