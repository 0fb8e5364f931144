#include "worker_facade.h"

#include "failure_words.h"
#include "window_call.h"

#include <algorithm>
#include <ostream>
#include <streambuf>

namespace gui {

WorkerFacade::WorkerFacade(Job& job, QObject* window, Prompts& prompts, QString archive, std::wstring known,
                           bool afterWrong)
    : job_(job), window_(window), prompts_(prompts), archive_(std::move(archive)), lastPassword_(std::move(known)),
      afterWrong_(afterWrong), delegate_(L"arcbridge-gui", Bit7ZHandleType::HandleBit7z) {
    delegate_.setTarballs(true);  // a .tar.gz is one archive here, as in File Roller and Ark
    if (!lastPassword_.empty()) {
        delegate_.setUnCompressPassword(lastPassword_);
        job_.setPassword(lastPassword_);
    }
    delegate_.SetTotalSizeCallback([this](std::uint64_t total) { job_.setTotal(total); });
    delegate_.SetProgressCallback([this](double fraction) {
        job_.setFraction(fraction);
        return !job_.stopRequested();
    });
    delegate_.SetFileNameCurOperatorCallback([this](std::wstring name) { job_.setCurrentFile(std::move(name)); });
    delegate_.SetExceptionCallback([this](std::int32_t code, const std::wstring& message, std::wstring path) {
        job_.addFailure({code, message, std::move(path)});
    });
    delegate_.SetFilePasswordCallback(
        [this](bool forListing, const std::wstring& rejected) { return askPassword(forListing, rejected); });
    delegate_.SetOverwriteCallback([this](const std::wstring& entryPath, const std::wstring& existingPath) {
        return askOverwrite(entryPath, existingPath);
    });
}

WorkerFacade::~WorkerFacade() {
    std::fill(lastPassword_.begin(), lastPassword_.end(), L'\0');
    delegate_.clearParam();
}

void WorkerFacade::askEntryDecisions() {
    delegate_.SetFileNameExCallback([this](ExtractItemData entry) { return decide(entry); });
}

std::wstring WorkerFacade::askPassword(bool forListing, const std::wstring& rejected) {
    // A stopped operation asks nothing more: no answer ends it.
    if (job_.stopRequested()) {
        return {};
    }
    const bool afterWrong = afterWrong_ || !rejected.empty();
    afterWrong_ = false;
    // A question still queued when Stop was pressed (or the window closed) is not shown.
    const std::optional<QString> answer = callOnWindowThread<QString>(window_, [&] {
        return job_.stopRequested() ? QString() : prompts_.password(archive_, forListing, afterWrong);
    });
    std::fill(lastPassword_.begin(), lastPassword_.end(), L'\0');
    lastPassword_ = answer.value_or(QString()).toStdWString();
    // No answer is the user's Cancel: the operation ends with nothing more to say.
    if (lastPassword_.empty()) {
        job_.decline();
    }
    job_.setPassword(lastPassword_);
    return lastPassword_;
}

namespace {

// Takes what it is given and keeps none of it.
class Discarding : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

bool WorkerFacade::obtainPassword(const std::wstring& archive, std::optional<std::uint32_t> probe) {
    // A known password is one that read this archive before.
    if (!probe || !lastPassword_.empty()) {
        return true;
    }
    if (askPassword(false, {}).empty()) {
        return false;
    }
    delegate_.setUnCompressPassword(lastPassword_);
    const std::size_t reported = job_.failures().size();
    Discarding discarded;
    std::ostream sink(&discarded);
    delegate_.Extract(archive, sink, *probe);
    // The check's file is no file of the extraction's progress.
    job_.setCurrentFile({});
    return job_.failures().size() == reported && !job_.stopRequested();
}

std::int32_t WorkerFacade::decide(const ExtractItemData& entry) {
    if (!forAll_ && !job_.stopRequested()) {
        const std::optional<EntryAnswer> answer = callOnWindowThread<EntryAnswer>(
            window_, [&] { return job_.stopRequested() ? EntryAnswer{} : prompts_.entryDecision(entry); });
        if (!answer) {
            return hostkit::toCallback(EntryDecision::Skip);
        }
        if (!answer->forAllRemaining) {
            return hostkit::toCallback(answer->decision);
        }
        forAll_ = answer->decision;
    }
    return hostkit::toCallback(forAll_.value_or(EntryDecision::Skip));
}

OverwriteAnswer WorkerFacade::askOverwrite(const std::wstring& entryPath, const std::wstring& existingPath) {
    // Stopped, or the window gone before it answered: end the extraction as Stop does.
    if (job_.stopRequested()) {
        return OverwriteAnswer::Cancel;
    }
    if (own_ && own_(shownPath(entryPath))) {
        return OverwriteAnswer::Replace;
    }
    if (overwriteAnswer_) {
        return *overwriteAnswer_;
    }
    const std::optional<OverwriteAnswer> answer = callOnWindowThread<OverwriteAnswer>(window_, [&] {
        return job_.stopRequested()
                   ? OverwriteAnswer::Cancel
                   : prompts_.overwrite(QString::fromStdWString(entryPath), QString::fromStdWString(existingPath));
    });
    // The user's Cancel is a Stop: the operation ends as stopped, with no more questions.
    if (answer.value_or(OverwriteAnswer::Cancel) == OverwriteAnswer::Cancel) {
        job_.requestStop();
    }
    return answer.value_or(OverwriteAnswer::Cancel);
}

}  // namespace gui
