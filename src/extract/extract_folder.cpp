// Whole-archive extraction into a folder.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "extract/extraction_frame.h"
#include "handle/FileBit7zHandle.h"

void FileBit7zHandle::Extract(std::wstring archive, std::wstring outDir) {
    arcbridge::extract::useFirstVolume(archive);
    if (!DetectArchiveFormat(archive)) {
        ReportUnsupportedFormat(archive);
        return;
    }
    try {
        ApplyDefaultOutputFolder(outDir);
        bit7z::BitExtractor extractor(*library, *inFormat);
        if (arcbridge::extract::runStagedFlow(*this, extractor, archive, outDir)) {
            return;
        }
        if (!extractPassword.empty()) {
            extractor.setPassword(extractPassword);
        } else {
            ProbeArchive(extractor, archive);
        }
        InstallAdapters(extractor);
        bit7z::BitInputArchive input(extractor, archive);
        input.extractTo(outDir);
    } catch (const bit7z::BitException& error) {
        ReportException(error, ErrorNumber(error), archive);
    } catch (const std::exception& error) {
        ReportException(error, -1, std::wstring());
    }
}
