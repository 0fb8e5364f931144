// Header-password checks: open an archive's listing, asking the host when the engine needs a
// password, and ask again after a wrong one.
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "operations/interactive.h"
#include "session/messages.h"

namespace arcbridge::operations {

void checkHeadPassword(Session& session, std::wstring archive, const bit7z::BitInFormat* format,
                       const std::wstring& password) {
    // A host may pass on a detection that found nothing; fail like an archive that does not
    // open rather than dereference it.
    if (format == nullptr) {
        throw bit7z::BitException("Unsupported archive format", make_error_code(bit7z::BitError::UnsupportedFormat));
    }
    bit7z::BitExtractor extractor(*session.library, *format);
    // The text shown to the host may be a rejected password: held so that it is wiped.
    extractor.setPasswordCallback([&session, shown = arcbridge::platform::SecretText(password)] {
        return session.OnPasswordRequest(true, shown);
    });
    // Opening reads the headers; that is the whole check.
    const bit7z::BitInputArchive opened(extractor, archive);
}

bool loopCheckHeadPassword(Session& session, std::wstring archive, const bit7z::BitInFormat* format,
                           std::wstring password) {
    // The rejected answers shown to the host are passwords: held so that they are wiped.
    arcbridge::platform::SecretText shown = password;
    arcbridge::platform::wipe(password);
    // A loop, not recursion: a host that keeps answering wrong passwords is asked again for as
    // long as it likes without using up the stack.
    for (;;) {
        session.extractPassword.clear();
        try {
            checkHeadPassword(session, archive, format, shown);
            return true;
        } catch (const bit7z::BitException& error) {
            if (!session.passwordAsked) {
                // Not a password matter. The headers did not open, so the answer is false
                // whether or not anyone hears of the failure.
                session.ReportException(error, Session::ErrorNumber(error), archive);
                return false;
            }
            if (session.extractPassword.empty()) {
                session.Report(1, arcbridge::messages::kNoPassword, archive);
                return false;
            }
            // The host's answer was rejected: show it to the host when asking again.
            shown = session.extractPassword;
        }
    }
}

}  // namespace arcbridge::operations
