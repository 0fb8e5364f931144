#include "catalogue_loading.h"

#include "hostkit/catalogue_opening.h"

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
            job.addFailure(hostkit::thrownFailure(failure, archive));
        }
        return false;
    }
}

}  // namespace

void loadCatalogue(Job& job, WorkerFacade& facade, const std::wstring& archive, CFileManger& catalogue) {
    // Read as extraction reads it, so that the window lists what extracting writes.
    const std::wstring source = hostkit::firstVolume(archive);
    const bit7z::BitInFormat* format = hostkit::catalogueFormat(source, facade.delegate().get7zLib());
    if (format == nullptr) {
        job.addFailure(hostkit::notAnArchive(archive));
        return;
    }
    // Most listings need no password, and then one read opens the archive once. Only when it
    // fails is the password the user gave this session tried, or the listing's password
    // checked, asked for (again after a wrong one), and the catalogue read again.
    const std::wstring known = facade.lastPassword();
    if (read(job, catalogue, source, format, facade.delegate().get7zLib(), {}, false) || !catalogue.getRunState()) {
        return;
    }
    if (!known.empty() && read(job, catalogue, source, format, facade.delegate().get7zLib(), known, false)) {
        job.noteEncryptedListing();
        return;
    }
    // A password kept from before that no longer opens it is not tried again: the user is asked.
    facade.delegate().setUnCompressPassword({});
    if (!facade.delegate().loopCheckHeadPassword(source, format, std::wstring())) {
        return;
    }
    if (read(job, catalogue, source, format, facade.delegate().get7zLib(), facade.lastPassword(), true)) {
        job.noteEncryptedListing();
    }
}

}  // namespace gui
