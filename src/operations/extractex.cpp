// Interactive extraction: the host is shown every entry and decides whether and where it goes;
// the entries are then extracted in up to three batches, with one progress range over all.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/disk/heldfixups.hpp"
#include "formats/lower_case.h"
#include "interactive/entry_names.h"
#include "operations/configure.h"
#include "operations/extraction_frame.h"
#include "operations/interactive_run.h"
#include "operations/locate.h"
#include "operations/report.h"
#include "platform/path_helpers.h"
#include "session/messages.h"
#include "session/progress_meter.h"

#include "operations/interactive.h"
#include <memory>
#include <optional>

namespace arcbridge::operations {

namespace {

// The folders' bits and times of every extraction of the run wait until it ends, whichever
// way: a folder stored read-only in one batch must not keep a later one out.
class HeldFixUps {
public:
    explicit HeldFixUps(bit7z::BitExtractor& extractor)
        : extractor_(extractor), held_(std::make_shared<bit7z::disk::HeldFolderFixUps>()) {
        extractor_.setHeldFixUps(held_);
    }
    HeldFixUps(const HeldFixUps&) = delete;
    HeldFixUps& operator=(const HeldFixUps&) = delete;
    ~HeldFixUps() {
        extractor_.setHeldFixUps({});
        held_->apply();
    }

private:
    bit7z::BitExtractor& extractor_;
    std::shared_ptr<bit7z::disk::HeldFolderFixUps> held_;
};

// Asks the host about every entry; false when the run must stop.
bool PreparatoryPass(Session& handle, InteractiveRun& run, const bit7z::BitArchiveReader& reader, bool tgz) {
    const std::vector<bit7z::BitArchiveItem> entries = reader.items();
    const auto count = static_cast<double>(entries.size());
    std::uint32_t position = 0;
    for (const auto& entry : entries) {
        ++position;
        if (!handle.fileNameExCallback) {
            run.batch(arcbridge::Batch::OutputFolder).push_back(entry.index());
            continue;
        }
        if (handle.progressCallback) {
            handle.continueFlag =
                handle.progressCallback(static_cast<double>(position) / count * arcbridge::kPreparatoryShare);
        }
        if (!handle.continueFlag) {
            return false;
        }
        const bool isDir = entry.isDir();
        EntryChoice choice;
        choice.path = entry.path();
        if (isDir && (choice.path == L"." || choice.path == L"..")) {
            continue;
        }
        ExtractItemData record;
        MakeEntryNames(reader, entry, record);
        record.isDir = isDir;
        choice.index = entry.index();
        choice.encrypted = entry.isEncrypted();
        if (tgz) {
            // A .tgz holds one tar: show it under the archive's name, as a tar.
            record.fileName = fileBaseName(run.archive) + L".tar";
            record.filePath = record.fileName;
            choice.marked = true;
            choice.finalName = record.fileName;
        }
        if (!ApplyDecision(handle, run, choice, handle.fileNameExCallback(record))) {
            return false;
        }
    }
    return true;
}

// A batch that had to skip entries it could not create wrote the others: the run goes on, and
// the first skip is kept for the one report at its end.
void RunBatch(Session& handle, InteractiveRun& run, arcbridge::Batch batch, const std::wstring& folder,
              std::optional<bit7z::BitSkippedItems>& skipped) {
    const auto& indices = run.batch(batch);
    if (indices.empty() || !RequireOutputFolder(handle, run, folder)) {
        return;
    }
    arcbridge::enterBatch(handle, batch);
    try {
        run.extractor.extractItems(run.archive, indices, folder);
    } catch (const bit7z::BitSkippedItems& failure) {
        if (!skipped) {
            skipped = failure;
        }
    }
    // The host hears when each batch into altDir is done: false for the first, true for the last.
    if (batch != arcbridge::Batch::OutputFolder && handle.fileNameDoneExCallback) {
        handle.fileNameDoneExCallback(batch == arcbridge::Batch::OtherFolderLast);
    }
}

}  // namespace

void extractInteractively(Session& session, std::wstring archive, std::wstring outDir, const std::wstring& altDir) {
    const Located located = locate(session, std::move(archive), Detection::WholeArchive, EngineFallback::Yes);
    archive = located.archive;
    // A set of numbered volumes whose first one carries no known signature: the interactive
    // extraction does not guess at its content.
    if (located.splitVolume && session.inFormat != nullptr && *session.inFormat == bit7z::BitFormat::Split) {
        session.Report(-1, arcbridge::messages::kDataError, archive);
        return;
    }
    if (session.inFormat == nullptr) {
        reportUnsupportedFormat(session, archive);
        return;
    }
    applyDefaultOutputFolder(outDir);

    arcbridge::BatchRun batches(session);
    runReporting(session, Member::Extractex, archive, [&] {
        bit7z::BitExtractor extractor(*session.library, *session.inFormat);
        if (runStagedFlow(session, extractor, archive, outDir, false)) {
            return;
        }
        if (session.extractPassword.empty()) {
            session.passwordAsked = false;
            if (!loopCheckHeadPassword(session, archive, session.inFormat, L"")) {
                return;
            }
        }
        configure(extractor, session,
                  {Reading::LinksAndTarballs, Reports::NoFileNames, PasswordPolicy::StoredOnly, nullptr, false});

        const bit7z::BitArchiveReader reader(*session.library, archive, extractor.format(), session.extractPassword,
                                             session.nameEncoding, session.tarballs);
        batches.start(reader.size());
        // The extractor's format, not inFormat: a host callback may have reset the parameters.
        const bool tgz = reader.detectedFormat() == bit7z::BitFormat::GZip &&
                         arcbridge::formats::lowerCase(std::wstring(platform::fileExtension(archive))) == L"tgz";

        // The first and last batches go into altDir, the middle one into outDir. A batch whose folder is empty
        // (no altDir named, no Desktop known) is not written at all (RequireOutputFolder reports
        // it): handing the engine an empty folder would write into whatever the working folder
        // happens to be.
        InteractiveRun run{extractor, archive, outDir, altDir, {}};
        const HeldFixUps held(extractor);
        if (!PreparatoryPass(session, run, reader, tgz)) {
            return;
        }
        std::optional<bit7z::BitSkippedItems> skipped;
        RunBatch(session, run, arcbridge::Batch::OtherFolderFirst, altDir, skipped);
        RunBatch(session, run, arcbridge::Batch::OutputFolder, outDir, skipped);
        RunBatch(session, run, arcbridge::Batch::OtherFolderLast, altDir, skipped);
        if (skipped) {
            throw *skipped;
        }
    });
}

}  // namespace arcbridge::operations
