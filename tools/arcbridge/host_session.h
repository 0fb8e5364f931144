// One facade with every host callback wired the way this tool reports: failures with their
// code, message and path on standard error, progress on the terminal, passwords from the
// password source, Ctrl-C through the Progress callback's answer.
#pragma once

#include "hostkit/failure_messages.h"
#include "password_source.h"
#include "progress_line.h"
#include "secret_text.h"
#include <arcbridge/interface/Bit7zDelegate.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace cli {

// What an operation tells besides its failures: Quiet nothing (no progress line, no notes),
// Verbose each entry's name as the library reaches it.
enum class Verbosity { Quiet, Normal, Verbose };

class HostSession {
public:
    // archiveLabel names the archive in password prompts (shown printable). Throws what the facade's
    // constructor throws when the engine cannot be bound.
    HostSession(PasswordSource& passwords, std::string archiveLabel);
    // Drops the passwords that the facade holds.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    Bit7zDelegate& delegate() { return delegate_; }
    ProgressLine& progress() { return progress_; }
    // names: where Verbose names the entries (standard error when the archive goes to
    // standard output).
    void setVerbosity(Verbosity verbosity, std::FILE* names = stdout);
    bool quiet() const { return verbosity_ == Verbosity::Quiet; }

    // Before each attempt of an operation: forget the last one's failure and password.
    // afterWrongPassword: the attempt repeats one whose password was rejected.
    void startAttempt(bool afterWrongPassword = false);
    bool failed() const { return failed_; }
    // The attempt's last failure, as the library reported it (empty when none).
    const hostkit::Failure& lastReport() const { return lastReport_; }
    // Whether a password the user gave was read with during the attempt.
    bool passwordGiven() const { return passwordGiven_; }
    // While held, failures are kept for lastReport() and not printed, and no entry is named.
    void holdReports(bool hold) { holdReports_ = hold; }
    // The host was asked for a password during the attempt.
    bool passwordAsked() const { return passwordAsked_; }
    // The last password the host gave; it opened the archive when the attempt succeeded.
    const SecretText& lastPassword() const { return lastPassword_; }
    // Whether a compressed tar is one archive, for the facade and for every catalogue read
    // through this session (so that indices found in one serve the other).
    void setTarballs(bool on) {
        tarballs_ = on;
        delegate_.setTarballs(on);
    }
    bool tarballs() const { return tarballs_; }
    // The password for the next operation that reads entries, given without being asked for.
    void setReadingPassword(const SecretText& password);
    // Ends the operation: clears the progress line and gives the exit status.
    int finish();

private:
    std::wstring answerPassword(const std::wstring& previous);
    void nameEntry(const std::wstring& name);
    void reportFailure(std::int32_t code, const std::wstring& message, const std::wstring& path);

    PasswordSource& passwords_;
    std::string archiveLabel_;
    ProgressLine progress_;
    Bit7zDelegate delegate_;
    bool failed_ = false;
    bool passwordAsked_ = false;
    bool passwordGiven_ = false;
    bool holdReports_ = false;
    bool tarballs_ = false;
    Verbosity verbosity_ = Verbosity::Normal;
    std::FILE* names_ = stdout;
    hostkit::Failure lastReport_;
    bool pendingWrong_ = false;
    SecretText lastPassword_;
};

// Prints a failure the way the Exception callback's reports are printed, with the tool's gloss
// (passwordGiven: a password was tried, so a refusal means a wrong one).
void printFailure(std::int32_t code, const std::string& message, const std::string& path, bool passwordGiven = false);
// The same for a report as the library gave it (its text and path shown printable).
void printReport(const hostkit::Failure& failure, bool passwordGiven = false);

}  // namespace cli
