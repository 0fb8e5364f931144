// extract --keep-going: a damaged archive still gives up what is sound in it, by the host
// kit's recovery over runs of chosen entries.
#include "catalogue_session.h"
#include "extraction.h"
#include "hostkit/damaged_recovery.h"
#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <cstdio>
#include <numeric>

namespace cli {

int extractKeepingGoing(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                        const std::wstring& outDir) {
    const int status = extractWhole(host, passwords, archive, outDir);
    if (status == 0 || InterruptWatch::requested() ||
        hostkit::conditionOf(host.lastReport(), host.passwordGiven()) != hostkit::Condition::Damaged) {
        return status;
    }
    // The password that opened the entries, before the catalogue's reading forgets it.
    SecretText password(host.lastPassword().copy());
    CatalogueSession session(host, archive);
    if (const int opened = session.open()) {
        return opened;
    }
    if (password.empty()) {
        password = SecretText(session.password().copy());
    }
    std::vector<std::uint32_t> items(session.catalogue().getArchiveInfo().itemCount);
    std::iota(items.begin(), items.end(), 0U);
    const auto run = [&](const std::vector<std::uint32_t>& chosen) {
        host.startAttempt();
        host.setReadingPassword(password);
        // The entries were named, and the first damage reported, in the whole run before.
        host.holdReports(true);
        host.delegate().ExtractItems(session.archive(), chosen, outDir);
        host.holdReports(false);
        hostkit::RunEnd end;
        end.stopped = InterruptWatch::requested();
        if (host.failed()) {
            end.failure = host.lastReport();
        }
        return end;
    };
    const auto encrypted = [&](std::uint32_t index) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        return entry != nullptr && entry->isEncrypted;
    };
    const hostkit::Recovered recovered = hostkit::recoverSoundEntries(items, run, encrypted, !password.empty());
    if (recovered.stopped) {
        return host.finish();
    }
    for (const hostkit::Failure& failure : recovered.otherFailures) {
        printReport(failure, !password.empty());
    }
    host.progress().clear();
    for (const std::uint32_t index : recovered.damaged) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        const std::string name = entry != nullptr ? printablePath(entry->fullPath) : "#" + std::to_string(index);
        std::fprintf(stderr, "arcbridge: damaged, not extracted: %s\n", name.c_str());
    }
    std::fprintf(stderr, "arcbridge: %zu of %zu entries damaged; the others extracted\n", recovered.damaged.size(),
                 items.size());
    return 1;
}

}  // namespace cli
