// Whole-archive extraction into a folder.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "operations/configure.h"
#include "operations/extraction.h"
#include "operations/extraction_frame.h"
#include "operations/report.h"

namespace arcbridge::operations {

namespace {

bool holdsEncryptedItem(const bit7z::BitInputArchive& input) {
    const std::uint32_t count = input.itemsCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (input.isItemEncrypted(index)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void extractToFolder(Session& session, std::wstring archive, std::wstring outDir) {
    archive = locate(session, std::move(archive), Detection::WholeArchive, EngineFallback::Yes).archive;
    if (session.inFormat == nullptr) {
        reportUnsupportedFormat(session, archive);
        return;
    }
    runReporting(session, Member::Extract, archive, [&] {
        applyDefaultOutputFolder(outDir);
        bit7z::BitExtractor extractor(*session.library, *session.inFormat);
        if (runStagedFlow(session, extractor, archive, outDir, true)) {
            return;
        }
        const bool stored = !session.extractPassword.empty();
        // Without a stored password, opened as the probe opens it, so that a header password
        // is asked for once at most.
        configure(extractor, session, {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::Checked});
        const bit7z::BitInputArchive input(extractor, archive);
        // The probe asks the host for the password the entries need and checks it; a stored one
        // is checked by the checked extraction itself, which decodes everything once.
        if (!stored && (!session.extractPassword.empty() || holdsEncryptedItem(input))) {
            probeArchive(session, extractor, archive);
        }
        // The engine's checks come before the folder sees anything: a wrong password or damaged
        // data leave it as it was.
        input.extractCheckedTo(outDir);
    });
}

}  // namespace arcbridge::operations
