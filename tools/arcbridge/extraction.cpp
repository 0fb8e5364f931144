#include "extraction.h"

#include "catalogue_session.h"
#include "file_kind.h"
#include "hostkit/callback_values.h"
#include "hostkit/password_loop.h"
#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace cli {

namespace {

bool needsPassword(CatalogueSession& session, const std::vector<std::uint32_t>& indices) {
    if (!session.password().empty()) {
        return false;  // the listing's password opens the entries too
    }
    return std::any_of(indices.begin(), indices.end(), [&](std::uint32_t index) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        return entry != nullptr && entry->isEncrypted;
    });
}

// The data of the files among the indices, one after the other; links and folders hold none.
bool extractToOutput(CatalogueSession& session, Bit7zDelegate& delegate, const std::wstring& archive,
                     const std::vector<std::uint32_t>& indices) {
    StandardOutputBuffer buffer;
    std::ostream output(&buffer);
    for (const std::uint32_t index : indices) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        if (entry == nullptr || entry->isDir ||
            hostkit::linkKindOf(session.catalogue(), index) != hostkit::LinkKind::None) {
            continue;
        }
        delegate.Extract(archive, output, index);
        if (buffer.failure() != 0) {
            break;
        }
    }
    return buffer.flush();
}

// How the attempt just made ended; typed: the user gave its password (asked for it).
hostkit::Attempt attemptOf(const HostSession& host, bool typed) {
    hostkit::Attempt attempt;
    if (host.failed()) {
        attempt.failure = host.lastReport();
    }
    attempt.passwordTyped = typed && host.passwordGiven();
    attempt.stopped = InterruptWatch::requested();
    return attempt;
}

}  // namespace

int extractWhole(HostSession& host, const PasswordSource& passwords, const std::wstring& archive,
                 const std::wstring& outDir) {
    if (!checkArchiveToRead(archive)) {
        return 1;
    }
    // A password typed on the terminal may have been mistyped: asked again, a few times; a
    // file's password is final.
    hostkit::attemptAskingAgain(
        [&](bool afterWrong) {
            host.startAttempt(afterWrong);
            host.delegate().Extract(archive, outDir);
            return attemptOf(host, host.passwordAsked());
        },
        [&] { return passwords.mayAskAgain(); });
    return host.finish();
}

int extractSelected(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                    const std::wstring& outDir, const Selection& selection, bool toOutput) {
    CatalogueSession session(host, archive);
    if (const int status = session.open()) {
        return status;
    }
    const Chosen chosen = chooseEntries(session, selection);
    if (!chosen.missing.empty()) {
        for (const std::string& missing : chosen.missing) {
            printFailure(-1, printable(toWide(missing)), printable(shownArchive(archive)));
        }
        return 1;
    }
    if (chosen.indices.empty()) {
        // One pattern alone is named; a combination is said as a whole.
        const bool onePattern = selection.only.size() == 1 && selection.exclude.empty() && selection.members.empty() &&
                                selection.indices.empty();
        printFailure(-1,
                     onePattern
                         ? hostkit::english(hostkit::noEntryMatches(toWide(printable(toWide(selection.only.front())))))
                         : "no entry of the archive is selected",
                     printable(shownArchive(archive)));
        return 1;
    }
    // The library asks nothing here: the password is asked for first, and again after a
    // wrong one, as the library would.
    const bool asked = needsPassword(session, chosen.indices);
    bool unwritable = false;
    hostkit::attemptAskingAgain(
        [&](bool afterWrong) {
            const SecretText password = asked ? passwords.forReading(printable(shownArchive(archive)), afterWrong)
                                              : SecretText(session.password().copy());
            if (afterWrong && password.empty()) {
                hostkit::Attempt declined = attemptOf(host, true);
                declined.declined = true;
                return declined;
            }
            host.startAttempt();
            host.setReadingPassword(password);
            if (!toOutput) {
                host.delegate().ExtractItems(archive, chosen.indices, outDir);
            } else if (!extractToOutput(session, host.delegate(), archive, chosen.indices) && !host.failed()) {
                unwritable = true;
            }
            return attemptOf(host, asked);
        },
        [&] { return passwords.mayAskAgain(); });
    if (unwritable) {
        std::fputs("arcbridge: cannot write to standard output\n", stderr);
        return 1;
    }
    return host.finish();
}

}  // namespace cli
