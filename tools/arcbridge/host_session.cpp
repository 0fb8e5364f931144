#include "host_session.h"

#include "interrupt.h"
#include "standard_streams.h"
#include "text.h"

#include <cstdio>

namespace cli {

void printFailure(std::int32_t code, const std::string& message, const std::string& path, bool passwordGiven) {
    // As other tools report: the file first, then what happened to it.
    std::fprintf(stderr, "arcbridge: %s%s%s\n", path.c_str(), path.empty() ? "" : ": ",
                 hostkit::english(hostkit::sentenceFor({code, toWide(message), {}}, passwordGiven)).c_str());
}

void printReport(const hostkit::Failure& failure, bool passwordGiven) {
    printFailure(failure.code, printable(failure.message), printable(shownArchive(failure.path)), passwordGiven);
}

HostSession::HostSession(PasswordSource& passwords, std::string archiveLabel)
    : passwords_(passwords), archiveLabel_(printable(toWide(archiveLabel))),
      delegate_(L"arcbridge", Bit7ZHandleType::HandleBit7z) {
    delegate_.SetTotalSizeCallback([this](std::uint64_t total) { progress_.setTotal(total); });
    delegate_.SetProgressCallback([this](double fraction) {
        if (InterruptWatch::requested()) {
            return false;
        }
        progress_.update(fraction);
        return true;
    });
    delegate_.SetFileNameCurOperatorCallback([this](std::wstring name) { nameEntry(name); });
    delegate_.SetExceptionCallback([this](std::int32_t code, const std::wstring& message, std::wstring path) {
        reportFailure(code, message, path);
    });
    delegate_.SetFilePasswordCallback([this](bool, const std::wstring& previous) { return answerPassword(previous); });
}

HostSession::~HostSession() {
    delegate_.setUnCompressPassword(std::wstring());
    delegate_.clearParam();
}

void HostSession::setVerbosity(Verbosity verbosity, std::FILE* names) {
    verbosity_ = verbosity;
    names_ = names;
    if (verbosity == Verbosity::Quiet) {
        progress_.disable();
    }
}

void HostSession::nameEntry(const std::wstring& name) {
    progress_.setFile(name);
    if (verbosity_ != Verbosity::Verbose || holdReports_) {
        return;
    }
    progress_.clear();
    std::fprintf(names_, "%s\n", printablePath(name).c_str());
}

void HostSession::startAttempt(bool afterWrongPassword) {
    failed_ = false;
    lastReport_ = {};
    pendingWrong_ = afterWrongPassword;
    passwordAsked_ = false;
    passwordGiven_ = false;
    lastPassword_.wipe();
    delegate_.setUnCompressPassword(std::wstring());
}

void HostSession::setReadingPassword(const SecretText& password) {
    passwordGiven_ = !password.empty();
    delegate_.setUnCompressPassword(password.copy());
}

int HostSession::finish() {
    progress_.clear();
    if (InterruptWatch::requested()) {
        return reportInterrupted();
    }
    return failed_ ? 1 : 0;
}

std::wstring HostSession::answerPassword(const std::wstring& previous) {
    progress_.clear();
    // A request that carries the last answer means that answer was wrong.
    const bool afterWrong = pendingWrong_ || !previous.empty();
    pendingWrong_ = false;
    passwordAsked_ = true;
    lastPassword_ = passwords_.forReading(archiveLabel_, afterWrong);
    passwordGiven_ = passwordGiven_ || !lastPassword_.empty();
    return lastPassword_.copy();
}

void HostSession::reportFailure(std::int32_t code, const std::wstring& message, const std::wstring& path) {
    failed_ = true;
    lastReport_ = {code, message, path};
    progress_.clear();
    // A stop the user asked for is not an error to explain; finish() says it was interrupted.
    if (InterruptWatch::requested() || holdReports_) {
        return;
    }
    printReport({code, message, path}, passwordGiven_);
}

}  // namespace cli
