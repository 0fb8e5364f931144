// extract --keep-going: a damaged archive still gives up what is sound in it. The library
// refuses a damaged archive as a whole and names only the first damaged entry, but it keeps
// the sound entries of a run over chosen ones; so runs over halves of the entries, split again
// wherever damage remains, bring out every sound entry and find each damaged one, in a number
// of runs that grows with the damage, not with the archive.
#include "catalogue_session.h"
#include "extraction.h"
#include "failure_text.h"
#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace cli {

namespace {

class Recovery {
public:
    Recovery(HostSession& host, CFileManger& catalogue, const std::wstring& archive, const std::wstring& outDir,
             SecretText password)
        : host_(host), catalogue_(catalogue), archive_(archive), outDir_(outDir), password_(std::move(password)) {}

    // Extracts what is sound among the entries; false when the user stopped it.
    bool run(const std::vector<std::uint32_t>& indices) {
        if (indices.empty()) {
            return true;
        }
        host_.startAttempt();
        host_.setReadingPassword(password_);
        // The entries were named, and the first damage reported, in the whole run before.
        host_.holdReports(true);
        host_.delegate().ExtractItems(archive_, indices, outDir_);
        host_.holdReports(false);
        if (InterruptWatch::requested()) {
            return false;
        }
        if (!host_.failed()) {
            passwordConfirmed_ = passwordConfirmed_ || holdsEncrypted(indices);
            return true;
        }
        if (indices.size() == 1) {
            // Alone, an entry that still fails is damaged, or fails for its own reason, which
            // is said as any failure is. Damage in an encrypted entry reads as a wrong
            // password, until another encrypted entry has come out whole with it.
            if (reportsDamage(host_.lastFailure())) {
                damaged_.push_back(indices.front());
            } else if (refusedPassword(host_.lastFailureCode(), host_.lastFailure(), !password_.empty())) {
                refused_.push_back(indices.front());
                refusal_ = {host_.lastFailureCode(), host_.lastFailure()};
            } else {
                printFailure(host_.lastFailureCode(), host_.lastFailure(), printable(shownArchive(archive_)),
                             !password_.empty());
                failedOtherwise_ = true;
            }
            return true;
        }
        const auto middle = indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 2);
        return run({indices.begin(), middle}) && run({middle, indices.end()});
    }

    // Once the runs are done: the entries whose password was refused are damaged when the
    // password opened another encrypted entry; otherwise the refusal is said once.
    void settleRefusals() {
        if (refused_.empty()) {
            return;
        }
        if (passwordConfirmed_) {
            damaged_.insert(damaged_.end(), refused_.begin(), refused_.end());
            std::sort(damaged_.begin(), damaged_.end());
        } else {
            printFailure(refusal_.first, refusal_.second, printable(shownArchive(archive_)), !password_.empty());
            failedOtherwise_ = true;
        }
        refused_.clear();
    }

    const std::vector<std::uint32_t>& damaged() const { return damaged_; }
    bool failedOtherwise() const { return failedOtherwise_; }

private:
    bool holdsEncrypted(const std::vector<std::uint32_t>& indices) const {
        return std::any_of(indices.begin(), indices.end(), [this](std::uint32_t index) {
            const FileInfo* entry = catalogue_.getFileInfoForIndex(index);
            return entry != nullptr && entry->isEncrypted;
        });
    }

    HostSession& host_;
    CFileManger& catalogue_;
    const std::wstring& archive_;
    const std::wstring& outDir_;
    SecretText password_;
    std::vector<std::uint32_t> damaged_;
    std::vector<std::uint32_t> refused_;
    std::pair<std::int32_t, std::string> refusal_;  // the first refusal's report
    bool passwordConfirmed_ = false;
    bool failedOtherwise_ = false;
};

}  // namespace

int extractKeepingGoing(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                        const std::wstring& outDir) {
    const int status = extractWhole(host, passwords, archive, outDir);
    if (status == 0 || InterruptWatch::requested() || !reportsDamage(host.lastFailure())) {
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
    Recovery recovery(host, session.catalogue(), session.archive(), outDir, std::move(password));
    if (!recovery.run(items)) {
        return host.finish();
    }
    recovery.settleRefusals();
    host.progress().clear();
    for (const std::uint32_t index : recovery.damaged()) {
        const FileInfo* entry = session.catalogue().getFileInfoForIndex(index);
        const std::string name = entry != nullptr ? printablePath(entry->fullPath) : "#" + std::to_string(index);
        std::fprintf(stderr, "arcbridge: damaged, not extracted: %s\n", name.c_str());
    }
    std::fprintf(stderr, "arcbridge: %zu of %zu entries damaged; the others extracted\n", recovery.damaged().size(),
                 items.size());
    return 1;
}

}  // namespace cli
