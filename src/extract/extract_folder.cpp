// Whole-archive extraction into a folder.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "extract/extraction_frame.h"
#include "handle/FileBit7zHandle.h"
#include "operations/configure.h"
#include "operations/report.h"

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

void FileBit7zHandle::Extract(std::wstring archive, std::wstring outDir) {
    using namespace arcbridge::operations;
    archive = locate(*this, std::move(archive), Detection::WholeArchive, EngineFallback::Yes).archive;
    if (inFormat == nullptr) {
        reportUnsupportedFormat(*this, archive);
        return;
    }
    runReporting(*this, Member::Extract, archive, [&] {
        ApplyDefaultOutputFolder(outDir);
        bit7z::BitExtractor extractor(*library, *inFormat);
        if (arcbridge::extract::runStagedFlow(*this, extractor, archive, outDir)) {
            return;
        }
        const bool stored = !extractPassword.empty();
        // Without a stored password, opened as the probe opens it, so that a header password
        // is asked for once at most.
        configure(extractor, *this, {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::Checked});
        if (stored) {
            bit7z::BitInputArchive(extractor, archive).extractTo(outDir);
            return;
        }
        const bit7z::BitInputArchive input(extractor, archive);
        if (!extractPassword.empty() || holdsEncryptedItem(input)) {
            probeArchive(*this, extractor, archive);
            input.extractTo(outDir);
            return;
        }
        // Nothing needs a password, so the probe's test would only decode everything twice:
        // the checked extraction finds what it would, before the folder sees anything.
        input.extractCheckedTo(outDir);
    });
}
