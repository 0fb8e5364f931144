#include "operations/configure.h"

#include "bit7z/disk/overwritequestion.hpp"
#include "interface/OverwriteAnswer.h"

namespace arcbridge::operations {

bit7z::OverwriteCallback overwriteQuestion(const Session& session) {
    using bit7z::OverwriteAction;
    if (!session.overwriteCallback) {
        return {};
    }
    // An "All" answer holds for the rest of the call (the placement policy's memory). The
    // callable the run started with answers for all of it: one that the host removes or
    // replaces from inside applies from the next operation.
    return bit7z::disk::rememberingForAll(
        [asked = session.overwriteCallback](const std::wstring& entryPath,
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
        });
}

void configure(bit7z::BitAbstractArchiveHandler& handler, Session& session, const HandlerPolicy& policy) {
    // Set before the archive opens, which is when the encoding is taken.
    if (policy.reports != Reports::None) {
        handler.setNameEncoding(session.nameEncoding);
    }
    const bool showsNames = policy.reports == Reports::All || policy.reports == Reports::NoFileNames;
    if (policy.reading != Reading::AsMade) {
        handler.setRestoreLinks(session.restoreLinks);
        handler.setStripComponents(policy.stripped ? session.stripComponents : 0);
    }
    if (policy.reading == Reading::LinksAndTarballs) {
        handler.setReadTarballs(session.tarballs);
    }
    if (policy.reports != Reports::None) {
        handler.setTotalCallback([&session](std::uint64_t total) { session.OnTotal(total); });
        handler.setProgressCallback([&session](std::uint64_t done) { return session.OnProgress(done); });
    }
    if (policy.reports == Reports::All) {
        handler.setFileCallback([&session](std::wstring name) { session.OnFileName(std::move(name)); });
    }
    if (showsNames) {
        handler.setOverwriteCallback(overwriteQuestion(session));
    }
    applyPassword(handler, session, policy.password, policy.opening);
}

}  // namespace arcbridge::operations
