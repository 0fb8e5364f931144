// What the host's decision does with one entry of an interactive extraction, and the
// extraction of an encrypted entry on its own while no password is known.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "operations/interactive_run.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "platform/utf8.h"
#include "session/messages.h"

#include "operations/interactive.h"
#include <sys/stat.h>

namespace arcbridge::operations {

namespace {

// The file now at path, told apart from any other by device, inode and change time (an
// inode number freed by an unlink may be given to the next file at once).
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    long changeSeconds = 0;
    long changeNanoseconds = 0;

    static FileIdentity of(const std::wstring& path) {
        struct stat status {};
        if (path.empty() || ::lstat(arcbridge::platform::toUtf8(path).c_str(), &status) != 0) {
            return {};
        }
        return {true, status.st_dev, status.st_ino, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
    }
    bool operator==(const FileIdentity&) const = default;
};

void notifyDone(const Session& handle, bool secondBatch) {
    if (handle.fileNameDoneExCallback) {
        handle.fileNameDoneExCallback(secondBatch);
    }
}

// The .tgz entry, extracted at once and given its shown name.
void extractRenamed(Session& handle, InteractiveRun& run, const EntryChoice& entry, arcbridge::Batch batch,
                    const std::wstring& folder) {
    arcbridge::enterBatch(handle, batch);
    if (RequireOutputFolder(handle, run, folder)) {
        extractItemAs(handle, &run.extractor, run.archive, entry.index, folder, entry.path, entry.finalName);
    }
}

}  // namespace

bool RequireOutputFolder(Session& handle, const InteractiveRun& run, const std::wstring& folder) {
    if (!folder.empty()) {
        return true;
    }
    handle.Report(-1, arcbridge::messages::kNoOutputFolder, run.archive);
    return false;
}

bool extractEntryWithPassword(Session& session, bit7z::BitExtractor* extractor, const std::wstring& archive,
                              std::uint32_t index, std::wstring dest, std::wstring previous,
                              const std::wstring& entryPath) {
    if (extractor == nullptr || dest.empty()) {
        return false;
    }
    dest = arcbridge::platform::withTrailingSlash(dest);
    const std::wstring written = bit7z::BitInputArchive::outputPathOf(dest, entryPath, archive, extractor->format());
    const FileIdentity before = FileIdentity::of(written);
    // A loop, not recursion: the host may answer wrong passwords for as long as it likes.
    for (;;) {
        try {
            // Asked directly, not through OnPasswordRequest: the stored password has just
            // failed or is empty, so the host must be asked each time.
            if (session.filePasswordCallback) {
                session.extractPassword = session.filePasswordCallback(false, previous);
            }
            extractor->setPassword(session.extractPassword);
            extractor->extractItems(archive, {index}, dest);
            return true;
        } catch (const bit7z::BitException&) {
            if (session.extractPassword.empty()) {
                break;
            }
            previous = session.extractPassword;
        }
    }
    // A wrong password leaves undecodable bytes behind. Remove exactly the file the engine
    // wrote for this entry: not another one that merely shares its shown name, and not a
    // file from earlier that the engine never got to replace.
    const FileIdentity after = FileIdentity::of(written);
    if (after.exists && after != before) {
        arcbridge::platform::removeFile(written);
    }
    return false;
}

bool ApplyDecision(Session& handle, InteractiveRun& run, const EntryChoice& entry, std::int32_t answer) {
    using arcbridge::Batch;
    const auto decision = static_cast<Decision>(answer);
    bool done = false;
    if (entry.encrypted) {
        if (!handle.extractPassword.empty()) {
            run.extractor.setPassword(handle.extractPassword);
        } else {
            // Extracted at once, so that the host's password is known for the batches.
            const std::wstring& dest = decision == Decision::OutputFolder ? run.outDir : run.altDir;
            done = extractEntryWithPassword(handle, &run.extractor, run.archive, entry.index, dest, L"", entry.path);
            // Only a host that hears the report stops the run here.
            if (!done && handle.exceptionCallback) {
                handle.Report(1, arcbridge::messages::kNoPassword, run.archive);
                return false;
            }
        }
    }
    switch (decision) {
    case Decision::Skip: return true;
    case Decision::OtherFolderFirst:
        if (entry.marked) {
            extractRenamed(handle, run, entry, Batch::OtherFolderFirst, run.altDir);
        } else if (!done) {
            run.batch(Batch::OtherFolderFirst).push_back(entry.index);
        } else {
            arcbridge::enterBatch(handle, Batch::OtherFolderFirst);
            notifyDone(handle, false);
        }
        return true;
    case Decision::OtherFolderLast:
        // The .tgz renaming is not applied to the last batch.
        if (!done) {
            run.batch(Batch::OtherFolderLast).push_back(entry.index);
        } else {
            arcbridge::enterBatch(handle, Batch::OtherFolderLast);
            notifyDone(handle, true);
        }
        return true;
    case Decision::OutputFolder:
    default:
        if (entry.marked) {
            extractRenamed(handle, run, entry, Batch::OutputFolder, run.outDir);
        } else if (!done) {
            arcbridge::enterBatch(handle, Batch::OutputFolder);
            run.batch(Batch::OutputFolder).push_back(entry.index);
        }
        return true;
    }
}

}  // namespace arcbridge::operations
