// What the extraction operations share around their engine calls.
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "handle/FileBit7zHandle.h"
#include "operations/locate.h"

#include <string>
#include <utility>

namespace arcbridge::extract {

// When detection named no format (inFormat null), asks the engine's own recognition and keeps
// the format of the handler that opens the archive in inFormat. True when inFormat is set.
bool recogniseByEngine(arcbridge::Session& handle, const std::wstring& archive);

// BZip2 archives and DMG images go through the staging folder, with the extractor as it was
// made: no password, no adapters. False when the format is neither.
inline bool runStagedFlow(FileBit7zHandle& handle, bit7z::BitExtractor& extractor, const std::wstring& archive,
                          const std::wstring& outDir) {
    if (extractor.format() == bit7z::BitFormat::BZip2) {
        handle.ExtractBZip2(extractor, archive, outDir);
        return true;
    }
    if (extractor.format() == bit7z::BitFormat::Dmg) {
        handle.ExtractDmg(extractor, archive, outDir);
        return true;
    }
    return false;
}

// The adapters, then the password stored in the handle. The stored password is kept and
// used: emptying it would lose a password set by the host and make every encrypted archive
// fail.
inline void installAdaptersAndStoredPassword(FileBit7zHandle& handle, bit7z::BitExtractor& extractor) {
    handle.InstallAdapters(extractor);
    if (!handle.extractPassword.empty()) {
        extractor.setPassword(handle.extractPassword);
    }
}

// First volume and plain detection, with the engine's recognition as the last resort (an
// unsupported format is reported and ends the call),
// then work(extractor, archive) on an extractor for the detected format. A bit7z failure is
// reported with -1 and the archive path; other exceptions reach the caller.
template <typename Work>
void runPlainExtraction(FileBit7zHandle& handle, std::wstring archive, Work&& work) {
    const operations::Located located =
        operations::locate(handle, std::move(archive), operations::Detection::Plain, operations::EngineFallback::Yes);
    archive = located.archive;
    if (located.format == nullptr) {
        operations::reportUnsupportedFormat(handle, archive);
        return;
    }
    try {
        bit7z::BitExtractor extractor(*handle.library, *handle.inFormat);
        handle.ApplyReadingOptions(extractor);
        std::forward<Work>(work)(extractor, archive);
    } catch (const bit7z::BitException& error) {
        handle.ReportException(error, -1, archive);
    }
}

}  // namespace arcbridge::extract
