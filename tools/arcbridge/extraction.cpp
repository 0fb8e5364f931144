#include "extraction.h"

#include "catalogue_session.h"
#include "file_kind.h"
#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <algorithm>

namespace cli {

namespace {

bool needsPassword(CatalogueSession& session, const Selection& selection) {
    if (!session.password().empty()) {
        return false;  // the listing's password opens the entries too
    }
    if (selection.indices.empty()) {
        const auto entries = session.allEntries();
        return std::any_of(entries.begin(), entries.end(), [](const FileInfo* entry) { return entry->isEncrypted; });
    }
    return std::any_of(selection.indices.begin(), selection.indices.end(), [&](std::uint32_t index) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        return entry != nullptr && entry->isEncrypted;
    });
}

void runSelection(Bit7zDelegate& delegate, const std::wstring& archive, const std::wstring& outDir,
                  const Selection& selection) {
    if (!selection.indices.empty()) {
        delegate.ExtractItems(archive, selection.indices, outDir);
    } else if (!selection.only.empty()) {
        delegate.ExtractMatching(archive, toArchivePath(toWide(selection.only)), outDir, bit7z::FilterPolicy::Include);
    } else {
        delegate.ExtractMatching(archive, toArchivePath(toWide(selection.exclude)), outDir,
                                 bit7z::FilterPolicy::Exclude);
    }
}

}  // namespace

int extractWhole(HostSession& host, const PasswordSource& passwords, const std::wstring& archive,
                 const std::wstring& outDir) {
    if (!checkArchiveToRead(archive)) {
        return 1;
    }
    bool afterWrong = false;
    for (;;) {
        host.startAttempt(afterWrong);
        host.delegate().Extract(archive, outDir);
        if (!host.failed() || InterruptWatch::requested()) {
            break;
        }
        // A password typed on the terminal may have been mistyped: ask again, a few times; a
        // file's password is final.
        if (!host.passwordAsked() || host.lastPassword().empty() || !passwords.mayAskAgain()) {
            break;
        }
        afterWrong = true;
    }
    return host.finish();
}

int extractSelected(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                    const std::wstring& outDir, const Selection& selection) {
    CatalogueSession session(host, archive);
    if (const int status = session.open()) {
        return status;
    }
    const auto itemCount = session.catalogue().getArchiveInfo().itemCount;
    for (const std::uint32_t index : selection.indices) {
        if (index >= itemCount) {
            printFailure(-1, "the archive has no entry with index " + std::to_string(index),
                         printable(shownArchive(archive)));
            return 1;
        }
    }
    const bool asked = needsPassword(session, selection);
    SecretText password =
        asked ? passwords.forReading(printable(shownArchive(archive)), false) : SecretText(session.password().copy());
    for (;;) {
        host.startAttempt();
        host.setReadingPassword(password);
        runSelection(host.delegate(), archive, outDir, selection);
        if (!host.failed() || InterruptWatch::requested()) {
            break;
        }
        if (!asked || password.empty() || !passwords.mayAskAgain()) {
            break;
        }
        password = passwords.forReading(printable(shownArchive(archive)), true);
        if (password.empty()) {
            break;
        }
    }
    return host.finish();
}

}  // namespace cli
