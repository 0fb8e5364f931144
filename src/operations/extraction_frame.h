// What the extraction operations share around their engine calls.
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformattable.hpp"
#include "operations/configure.h"
#include "operations/extraction.h"
#include "operations/locate.h"
#include "operations/report.h"
#include "session/session.h"

#include <string>
#include <utility>

namespace arcbridge::operations {

// BZip2 archives and DMG images go through the staging folder, on an extractor that reads
// links and tarballs as the session says, with no password and no adapters. False when the
// format is neither.
// stripped: whether the delivered entries lose the session's leading components (the
// interactive extraction keeps stored paths).
inline bool runStagedFlow(Session& handle, bit7z::BitExtractor& extractor, const std::wstring& archive,
                          const std::wstring& outDir, bool stripped) {
    if (!bit7z::BitFormatTable::has(extractor.format().value(), bit7z::BitFormatTable::StagedFlow)) {
        return false;
    }
    // The decompression of a BZip2 stream is measured, in packed bytes, so that the host's bar
    // moves and its Progress answer can stop a stream that expands without end.
    const bool bzip2 = extractor.format() == bit7z::BitFormat::BZip2;
    configure(extractor, handle,
              {Reading::LinksAndTarballs, bzip2 ? Reports::ProgressOnly : Reports::None, PasswordPolicy::None, nullptr,
               stripped});
    if (bzip2) {
        extractBZip2(handle, extractor, archive, outDir);
    } else {
        extractDmg(handle, extractor, archive, outDir);
    }
    return true;
}

// First volume and plain detection, with the engine's recognition as the last resort (an
// unsupported format is reported and ends the call),
// then work(extractor, archive) on an extractor for the detected format, set up with every
// adapter and the password policy; a DMG image's work runs on its staged partition. A bit7z
// failure is reported with -1 and the archive path; other exceptions reach the caller.
template <typename Work>
void runPlainExtraction(Session& handle, std::wstring archive, PasswordPolicy password, Work&& work) {
    const Located located = locate(handle, std::move(archive), Detection::Plain, EngineFallback::Yes);
    archive = located.archive;
    if (located.format == nullptr) {
        reportUnsupportedFormat(handle, archive);
        return;
    }
    runReporting(handle, Member::PlainExtraction, archive, [&] {
        if (isDiskImage(handle, archive)) {
            withDmgPartition(handle, archive, [&](const std::wstring& image) {
                bit7z::BitExtractor inner(*handle.library, *handle.inFormat);
                configure(inner, handle, {Reading::LinksOnly, Reports::All, password});
                work(inner, image);
            });
            return;
        }
        bit7z::BitExtractor extractor(*handle.library, *handle.inFormat);
        configure(extractor, handle, {Reading::LinksAndTarballs, Reports::All, password});
        std::forward<Work>(work)(extractor, archive);
    });
}

}  // namespace arcbridge::operations
