#include "archive_input.h"

#include "command.h"
#include "text.h"

namespace cli {

ArchiveInput::ArchiveInput(const std::string& given, const PasswordOptions& passwords)
    : fromInput_(isStandardStream(given)), passwordFromInput_(passwords.fromStandardInput()), path_(toWide(given)) {}

int ArchiveInput::check() const {
    if (fromInput_ && passwordFromInput_) {
        return usageError("the archive and the password cannot both come from standard input");
    }
    return 0;
}

const std::wstring& ArchiveInput::open() {
    if (fromInput_ && !spooled_) {
        path_ = spooled_.emplace().path();
    }
    return path_;
}

}  // namespace cli
