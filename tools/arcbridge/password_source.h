// Where passwords come from: the controlling terminal, read without echo, or a file given
// with --password-file for use without a terminal.
#pragma once

#include "secret_text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cli {

class PasswordSource {
public:
    // Reads the first line of the file at once, so a later failure cannot leave it unread; "-"
    // is standard input. Throws std::runtime_error when the file cannot be read or holds no
    // password.
    static PasswordSource fromFile(const std::filesystem::path& file);
    static PasswordSource fromTerminal();

    // A password to open an archive. afterWrong: the last answer was rejected. An empty
    // result means no (further) password: a file is not asked twice, the terminal gives up
    // after a few wrong answers, an empty line or one too long to have come whole (said on
    // standard error).
    SecretText forReading(const std::string& archive, bool afterWrong);
    // Whether forReading after a wrong answer would still ask: false for a file, and once the
    // terminal has had its last chance. Lets a caller stop without a further, doomed attempt.
    bool mayAskAgain() const { return !fromFile_ && wrongAnswers_ + 1 < maxWrongAnswers; }
    // A new password for an archive being made: asked twice on the terminal. Throws
    // std::runtime_error when the two differ, no password is given or a line is too long to
    // have come whole.
    SecretText forWriting(const std::string& archive);

private:
    PasswordSource() = default;

    static constexpr int maxWrongAnswers = 3;

    std::optional<SecretText> fromFile_;
    int wrongAnswers_ = 0;
};

}  // namespace cli
