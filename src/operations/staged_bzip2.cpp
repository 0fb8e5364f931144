// A BZip2 stream goes through the staging folder: decompressed there, then either extracted
// (it held an archive) or delivered into the output folder under the archive's base name.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "extract/staging_folder.h"
#include "operations/configure.h"
#include "operations/extraction.h"
#include "operations/locate.h"
#include "operations/staged_files.h"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/path_helpers.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"
#include "session/messages.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace arcbridge::operations {

namespace {

// The name a decompressed BZip2 stream is delivered under in outDir: the archive's base name
// (notes.txt.bz2 gives notes.txt). Where that leaves no name (".bz2"), or names the archive
// itself (a "notes" extracted beside itself), the stream is named as the engine's own tool
// names it then: after the archive, with "~" added.
std::wstring deliveredName(const std::wstring& archive, const std::wstring& outDir) {
    std::wstring name = fileBaseName(archive);
    const auto utf8 = [](const std::wstring& path) { return std::filesystem::path(arcbridge::platform::toUtf8(path)); };
    std::error_code ignored;
    if (name.empty() || name == L"." || name == L".." ||
        std::filesystem::equivalent(utf8(outDir) / utf8(name), utf8(archive), ignored)) {
        name = std::wstring(arcbridge::platform::fileName(archive)) + L"~";
    }
    return name;
}

}  // namespace

void extractBZip2(Session& session, bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    const arcbridge::extract::StagingFolder staging;
    // A folder of this call's own: two extractions at once of archives with the same base
    // name must not share one staged file.
    const std::wstring folder = staging.createPrivateFolder(&randomFolderName);
    // Also when the decompression itself fails: a partly written file must not stay behind.
    const arcbridge::extract::StagedRemoval removal(folder);
    const std::wstring name = deliveredName(archive, outDir);
    const std::wstring staged = folder + name;
    std::uint32_t strip = 0;
    {
        // The decompression into the staging folder is a run of its own, measured in packed
        // bytes (the unpacked size is not known before it ends). The staged file's name is not
        // shown: it is not what the host gets.
        bit7z::BitInputArchive input(extractor, archive);
        // A tarball opened as its tar (Bit7zDelegate::setTarballs) needs no staging: its entries
        // go into place as those of any archive do, their names decoded as the host's encoding
        // says (set before the stream opened), and the host gets the adapters it sees them by.
        if (input.detectedFormat() == bit7z::BitFormat::Tar) {
            // Stripped as the caller's extractor was (the interactive extraction keeps paths).
            configure(extractor, session,
                      {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::None, nullptr,
                       extractor.stripComponents() != 0});
            input.extractCheckedTo(outDir);
            return;
        }
        // The stream is staged under its own name; its content's entries are stripped.
        strip = extractor.stripComponents();
        extractor.setStripComponents(0);
        input.extractTo(folder);
    }
    try {
        // A bzip2 stream records no name: the engine writes it under the archive's name without
        // its last extension, or nothing at all when that leaves no name (an archive "..bz2").
        // It is given the delivered name in its private folder, where detection reads it too.
        const std::wstring written = bit7z::BitInputArchive::outputPathOf(folder, L"", archive, extractor.format());
        if (!isWrittenFile(written)) {
            throw std::runtime_error("nothing was staged");
        }
        if (written != staged) {
            if (const int moved = arcbridge::platform::moveNoReplace(written, staged); moved != 0) {
                throw std::system_error(moved, std::system_category());
            }
        }
        if (detectInto(session, staged, Detection::Plain)) {
            bit7z::BitExtractor inner(*session.library, *session.inFormat);
            configure(inner, session, {Reading::LinksOnly, Reports::All, PasswordPolicy::None});
            inner.setStripComponents(strip);
            bit7z::BitInputArchive input(inner, staged);
            input.extractTo(outDir);
            return;
        }
        // An empty outDir means no desktop is known: rather than guess a place (the root
        // folder, the working folder), the file is not delivered and the failure is reported.
        if (outDir.empty()) {
            throw std::runtime_error("no output folder");
        }
        // As for every other archive, a missing output folder is created, and a file the host
        // already has under the name is replaced, skipped or renamed as the overwrite question
        // answers (replaced without a question). Any other failure would lose the file, so it
        // is reported.
        const arcbridge::platform::Descriptor from(
            ::open(arcbridge::platform::toUtf8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!from.valid()) {
            throw std::system_error(errno, std::system_category());
        }
        bit7z::disk::OutputFolder output(outDir);
        const std::string delivered = arcbridge::platform::toUtf8(name);
        const bit7z::disk::OverwriteQuestion question(overwriteQuestion(session), outDir);
        if (bit7z::disk::moveFileInto(from.get(), delivered, output.descriptor(), {delivered}, question) &&
            session.fileNameCurOperatorCallback) {
            session.fileNameCurOperatorCallback(name);
        }
    } catch (...) {
        session.Report(-1, arcbridge::messages::kStagedFailure, archive);
    }
}

}  // namespace arcbridge::operations
