// A DMG image goes through the staging folder: its largest entry (the partition holding the
// file system) is staged, and what that holds is extracted into the output folder.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "extract/staging_folder.h"
#include "operations/configure.h"
#include "operations/extraction.h"
#include "operations/locate.h"
#include "operations/staged_files.h"
#include "session/messages.h"

#include <functional>
#include <optional>

namespace arcbridge::operations {

namespace {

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

// Stages the image's partition into folder; the file written for it, or empty when none was.
std::wstring stagePartition(bit7z::BitExtractor& extractor, const std::wstring& archive, const std::wstring& folder) {
    ChosenEntry chosen;
    {
        const bit7z::BitArchiveReader reader(extractor.library(), archive, extractor.format());
        chosen = largestFileEntry(reader);
    }
    {
        // The image is staged under its own path; the caller's extractor gets its setting back
        // whatever the staging ends in.
        struct KeptStrip {
            bit7z::BitExtractor& extractor;
            const std::uint32_t strip = extractor.stripComponents();
            ~KeptStrip() { extractor.setStripComponents(strip); }
        } kept{extractor};
        extractor.setStripComponents(0);
        bit7z::BitInputArchive input(extractor, archive);
        input.extractTo(folder, {chosen.index});
    }
    // The file the engine wrote for the entry, which a partition name holding a "/" puts in a
    // sub-folder.
    const std::wstring image = bit7z::BitInputArchive::outputPathOf(folder, chosen.path, archive, extractor.format());
    return isWrittenFile(image) ? image : std::wstring();
}

}  // namespace

void extractDmg(Session& session, bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    // Every failure of this flow, preparing its private folder included, is the one report.
    try {
        const arcbridge::extract::StagingFolder staging;
        const std::wstring folder = staging.createPrivateFolder(&randomFolderName);
        const arcbridge::extract::StagedRemoval removal(folder);
        const std::wstring image = stagePartition(extractor, archive, folder);
        if (image.empty() || !detectInto(session, image, Detection::Plain)) {
            session.Report(-1, arcbridge::messages::kStagedFailure, archive);
            return;
        }
        bit7z::BitExtractor inner(*session.library, *session.inFormat);
        configure(inner, session, {Reading::LinksOnly, Reports::All, PasswordPolicy::None});
        inner.setStripComponents(extractor.stripComponents());
        bit7z::BitInputArchive input(inner, image);
        input.extractTo(outDir);
    } catch (...) {
        session.Report(-1, arcbridge::messages::kStagedFailure, archive);
    }
}

bool withDmgPartition(Session& session, const std::wstring& archive,
                      const std::function<void(const std::wstring&)>& use) {
    std::optional<arcbridge::extract::StagingFolder> staging;
    std::wstring folder;
    std::wstring image;
    try {
        staging.emplace();
        folder = staging->createPrivateFolder(&randomFolderName);
    } catch (...) {
        session.Report(-1, arcbridge::messages::kStagedFailure, archive);
        return false;
    }
    const arcbridge::extract::StagedRemoval removal(folder);
    try {
        bit7z::BitExtractor outer(*session.library, bit7z::BitFormat::Dmg);
        configure(outer, session, {Reading::LinksAndTarballs, Reports::None, PasswordPolicy::None});
        image = stagePartition(outer, archive, folder);
    } catch (...) {
        image.clear();
    }
    if (image.empty() || !detectInto(session, image, Detection::Plain)) {
        session.Report(-1, arcbridge::messages::kStagedFailure, archive);
        return false;
    }
    use(image);
    return true;
}

}  // namespace arcbridge::operations
