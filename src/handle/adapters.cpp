#include "handle/FileBit7zHandle.h"

#include "bit7z/disk/overwritequestion.hpp"

void FileBit7zHandle::InstallAdapters(bit7z::BitAbstractArchiveHandler& handler) {
    handler.setTotalCallback([this](std::uint64_t total) { OnTotal(total); });
    handler.setProgressCallback([this](std::uint64_t done) { return OnProgress(done); });
    handler.setFileCallback([this](std::wstring name) { OnFileName(std::move(name)); });
    handler.setNameEncoding(nameEncoding);
    InstallOverwriteQuestion(handler);
}

void FileBit7zHandle::ApplyReadingOptions(bit7z::BitAbstractArchiveHandler& handler) const {
    handler.setRestoreLinks(restoreLinks);
    handler.setReadTarballs(tarballs);
}

void FileBit7zHandle::InstallOverwriteQuestion(bit7z::BitAbstractArchiveHandler& handler) {
    using bit7z::OverwriteAction;
    if (!overwriteCallback) {
        handler.setOverwriteCallback({});
        return;
    }
    // An "All" answer holds for the rest of the call (the placement policy's memory). The
    // callable the run started with answers for all of it: one that the host removes or
    // replaces from inside applies from the next operation.
    handler.setOverwriteCallback(bit7z::disk::rememberingForAll(
        [asked = overwriteCallback](const std::wstring& entryPath,
                                    const std::wstring& existingPath) -> bit7z::disk::StandingAnswer {
            switch (asked(entryPath, existingPath)) {
            case OverwriteAnswer::Replace: return {OverwriteAction::Replace, false};
            case OverwriteAnswer::Rename: return {OverwriteAction::Rename, false};
            case OverwriteAnswer::ReplaceAll: return {OverwriteAction::Replace, true};
            case OverwriteAnswer::SkipAll: return {OverwriteAction::Skip, true};
            case OverwriteAnswer::RenameAll: return {OverwriteAction::Rename, true};
            case OverwriteAnswer::Cancel: return {OverwriteAction::Cancel, false};
            case OverwriteAnswer::Skip: break;
            }
            // Skip, and any value outside the enumeration: nothing is replaced on a guess.
            return {OverwriteAction::Skip, false};
        }));
}
