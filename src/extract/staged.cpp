// Staged output: BZip2 archives and DMG images go through the staging folder.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "extract/staging_folder.h"
#include "handle/FileBit7zHandle.h"
#include "platform/path_helpers.h"
#include "operations/configure.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "platform/random.h"
#include "platform/utf8.h"
#include "session/messages.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

using arcbridge::operations::configure;
using arcbridge::operations::overwriteQuestion;
using arcbridge::operations::PasswordPolicy;
using arcbridge::operations::Reading;
using arcbridge::operations::Reports;

struct ChosenEntry {
    std::uint32_t index = 0;
    std::wstring path;
};

// The largest file entry, the first of equal ones; entries of size 0 are never chosen.
ChosenEntry largestFileEntry(const bit7z::BitArchiveReader& reader) {
    ChosenEntry chosen;
    std::uint64_t largest = 0;
    for (const bit7z::BitArchiveItem& item : reader.items()) {
        if (!item.isDir() && item.size() > largest) {
            largest = item.size();
            chosen = {item.index(), item.path()};
        }
    }
    return chosen;
}

// True when the extraction wrote a regular file at path (not a link).
bool isWrittenFile(const std::wstring& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ignored;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(arcbridge::platform::toUtf8(path), ignored));
}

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

void FileBit7zHandle::ExtractBZip2(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    const arcbridge::extract::StagingFolder staging;
    // A folder of this call's own: two extractions at once of archives with the same base
    // name must not share one staged file.
    const std::wstring folder = staging.createPrivateFolder(&FileBit7zHandle::RandomFolderName);
    // Also when the decompression itself fails: a partly written file must not stay behind.
    const arcbridge::extract::StagedRemoval removal(folder);
    const std::wstring name = deliveredName(archive, outDir);
    const std::wstring staged = folder + name;
    {
        // The decompression into the staging folder is a run of its own, measured in packed
        // bytes (the unpacked size is not known before it ends). The staged file's name is not
        // shown: it is not what the host gets.
        bit7z::BitInputArchive input(extractor, archive);
        // A tarball opened as its tar (Bit7zDelegate::setTarballs) needs no staging: its entries
        // go into place as those of any archive do.
        if (input.detectedFormat() == bit7z::BitFormat::Tar) {
            configure(extractor, *this, {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::None});
            input.extractCheckedTo(outDir);
            return;
        }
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
        if (DetectPlainFormat(staged)) {
            bit7z::BitExtractor inner(*library, *inFormat);
            configure(inner, *this, {Reading::LinksOnly, Reports::All, PasswordPolicy::None});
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
        const bit7z::disk::OverwriteQuestion question(overwriteQuestion(*this), outDir);
        if (bit7z::disk::moveFileInto(from.get(), delivered, output.descriptor(), {delivered}, question) &&
            fileNameCurOperatorCallback) {
            fileNameCurOperatorCallback(name);
        }
    } catch (...) {
        Report(-1, arcbridge::messages::kStagedFailure, archive);
    }
}

void FileBit7zHandle::ExtractDmg(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    // Every failure of this flow, preparing its private folder included, is the one report.
    try {
        const arcbridge::extract::StagingFolder staging;
        const std::wstring folder = staging.createPrivateFolder(&FileBit7zHandle::RandomFolderName);
        const arcbridge::extract::StagedRemoval removal(folder);
        ChosenEntry chosen;
        {
            const bit7z::BitArchiveReader reader(extractor.library(), archive, extractor.format());
            chosen = largestFileEntry(reader);
        }
        {
            bit7z::BitInputArchive input(extractor, archive);
            input.extractTo(folder, {chosen.index});
        }
        // The file the engine wrote for the entry, which a partition name holding a "/" puts
        // in a sub-folder.
        const std::wstring image =
            bit7z::BitInputArchive::outputPathOf(folder, chosen.path, archive, extractor.format());
        if (!isWrittenFile(image) || !DetectPlainFormat(image)) {
            Report(-1, arcbridge::messages::kStagedFailure, archive);
            return;
        }
        bit7z::BitExtractor inner(*library, *inFormat);
        configure(inner, *this, {Reading::LinksOnly, Reports::All, PasswordPolicy::None});
        bit7z::BitInputArchive input(inner, image);
        input.extractTo(outDir);
    } catch (...) {
        Report(-1, arcbridge::messages::kStagedFailure, archive);
    }
}

void FileBit7zHandle::ExtractItemAs(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                                    std::wstring folder, const std::wstring& entryPath, const std::wstring& finalName) {
    if (!extractor) {
        return;
    }
    // Written into a hidden folder of its own inside folder, so that no file of the host's is
    // replaced under the entry's own name; on the same file system, the move to the final name
    // is a rename, which replaces a file there at once or not at all, as the overwrite question
    // says.
    bit7z::BitInputArchive(*extractor, archive).extractItemAs(folder, index, entryPath, finalName);
    if (fileNameDoneExCallback) {
        fileNameDoneExCallback(false);
    }
}

std::wstring FileBit7zHandle::RandomFolderName() {
    return arcbridge::platform::fromUtf8(arcbridge::platform::randomName(16));
}
