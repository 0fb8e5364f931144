// How the failures of each facade member reach the host: one row per member, one place that
// turns a caught exception into the Exception callback's code, text and path.
#pragma once

#include "session/session.h"

#include <exception>
#include <string>
#include <utility>

namespace arcbridge::operations {

// The members whose failures are reported, grouped by the rule they follow.
enum class Member {
    Extract,  // Extract into a folder
    Extractex,  // the interactive extraction
    Edit,  // DeleteItems, RenameItem, TestArchive
    PlainExtraction,  // the buffer, stream, map, matching and item forms of extraction
    Compress,  // Compress of paths into an archive file
    CompressTo,  // the stream and buffer forms, the other file forms
    CompressFiles,  // compressFiles of a list
};

// One row of the table.
struct ReportRule {
    // The code of a wrapper failure: the error number of the bit7z exception, or -1.
    bool errorNumber;
    // Whether any other std::exception (a host callback's own, say) is reported, with -1; if
    // not, it reaches the caller.
    bool reportsEveryException;
};

ReportRule reportRule(Member member);

// Reports error as member's row says, with path (which may be empty where the member has
// none); a compression whose inputs changed reports each of them.
void reportFailure(Session& session, Member member, const std::exception& error, const std::wstring& path);

// Whether member's row reports error, or lets it reach the caller.
bool isReported(Member member, const std::exception& error);

// Runs work; a failure it throws is reported as member's row says. False after a report.
template <typename Work>
bool runReporting(Session& session, Member member, const std::wstring& path, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& error) {
        if (!isReported(member, error)) {
            throw;
        }
        reportFailure(session, member, error, path);
    }
    return false;
}

}  // namespace arcbridge::operations
