#include "catalogue_loading.h"

#include <system_error>

namespace gui {

namespace {

bool read(Job& job, CFileManger& catalogue, const std::wstring& archive, const bit7z::BitInFormat* format,
          bit7z::Bit7zLibrary* library, std::wstring password, bool reportFailure) {
    try {
        catalogue.Cread(archive, format, library, 1, std::move(password));
        return true;
    } catch (const std::system_error& failure) {
        if (reportFailure && catalogue.getRunState()) {
            job.addFailure(failureOf(failure, archive));
        }
        return false;
    }
}

}  // namespace

void loadCatalogue(Job& job, WorkerFacade& facade, const std::wstring& archive, CFileManger& catalogue) {
    // The content decides; the name only when the content says nothing. The first volume of a
    // split set is read as the archive the set holds (its signature), not as one joined file.
    const bit7z::BitInFormat* format = CFileManger::getFileType_s(archive, SignatureFirst, true);
    if (format == nullptr) {
        job.addFailure({-2, L"没有支持的解压的格式", archive});
        return;
    }
    // Most listings need no password, and then one read opens the archive once. Only when it
    // fails is the password the user gave this session tried, or the listing's password
    // checked, asked for (again after a wrong one), and the catalogue read again.
    const std::wstring known = facade.lastPassword();
    if (read(job, catalogue, archive, format, facade.delegate().get7zLib(), {}, false) || !catalogue.getRunState()) {
        return;
    }
    if (!known.empty() && read(job, catalogue, archive, format, facade.delegate().get7zLib(), known, false)) {
        job.noteEncryptedListing();
        return;
    }
    // A password kept from before that no longer opens it is not tried again: the user is asked.
    facade.delegate().setUnCompressPassword({});
    if (!facade.delegate().loopCheckHeadPassword(archive, format, std::wstring())) {
        return;
    }
    if (read(job, catalogue, archive, format, facade.delegate().get7zLib(), facade.lastPassword(), true)) {
        job.noteEncryptedListing();
    }
}

}  // namespace gui
