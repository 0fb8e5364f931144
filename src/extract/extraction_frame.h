// What the extraction operations share around their engine calls.
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "handle/FileBit7zHandle.h"
#include "operations/configure.h"
#include "operations/locate.h"
#include "operations/report.h"

#include <string>
#include <utility>

namespace arcbridge::extract {

// When detection named no format (inFormat null), asks the engine's own recognition and keeps
// the format of the handler that opens the archive in inFormat. True when inFormat is set.
bool recogniseByEngine(arcbridge::Session& handle, const std::wstring& archive);

// BZip2 archives and DMG images go through the staging folder, on an extractor that reads
// links and tarballs as the session says, with no password and no adapters. False when the
// format is neither.
inline bool runStagedFlow(FileBit7zHandle& handle, bit7z::BitExtractor& extractor, const std::wstring& archive,
                          const std::wstring& outDir) {
    if (extractor.format() != bit7z::BitFormat::BZip2 && extractor.format() != bit7z::BitFormat::Dmg) {
        return false;
    }
    // The decompression of a BZip2 stream is measured, in packed bytes, so that the host's bar
    // moves and its Progress answer can stop a stream that expands without end.
    const bool bzip2 = extractor.format() == bit7z::BitFormat::BZip2;
    operations::configure(extractor, handle,
                          {operations::Reading::LinksAndTarballs,
                           bzip2 ? operations::Reports::ProgressOnly : operations::Reports::None,
                           operations::PasswordPolicy::None});
    if (bzip2) {
        handle.ExtractBZip2(extractor, archive, outDir);
        return true;
    }
    if (extractor.format() == bit7z::BitFormat::Dmg) {
        handle.ExtractDmg(extractor, archive, outDir);
        return true;
    }
    return false;
}

// First volume and plain detection, with the engine's recognition as the last resort (an
// unsupported format is reported and ends the call),
// then work(extractor, archive) on an extractor for the detected format, set up with every
// adapter and the password policy. A bit7z failure is reported with -1 and the archive path;
// other exceptions reach the caller.
template <typename Work>
void runPlainExtraction(FileBit7zHandle& handle, std::wstring archive, operations::PasswordPolicy password,
                        Work&& work) {
    const operations::Located located =
        operations::locate(handle, std::move(archive), operations::Detection::Plain, operations::EngineFallback::Yes);
    archive = located.archive;
    if (located.format == nullptr) {
        operations::reportUnsupportedFormat(handle, archive);
        return;
    }
    operations::runReporting(handle, operations::Member::PlainExtraction, archive, [&] {
        bit7z::BitExtractor extractor(*handle.library, *handle.inFormat);
        operations::configure(extractor, handle,
                              {operations::Reading::LinksAndTarballs, operations::Reports::All, password});
        std::forward<Work>(work)(extractor, archive);
    });
}

}  // namespace arcbridge::extract
