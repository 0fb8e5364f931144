#include "password_book.h"

#include <algorithm>

namespace gui {

namespace {

void wipe(std::wstring& secret) { std::fill(secret.begin(), secret.end(), L'\0'); }

}  // namespace

PasswordBook::~PasswordBook() {
    for (auto& [archive, password] : passwords_) {
        wipe(password);
    }
}

std::wstring PasswordBook::find(const QString& archive) const {
    const auto found = passwords_.find(archive);
    return found == passwords_.end() ? std::wstring() : found->second;
}

void PasswordBook::remember(const QString& archive, std::wstring password) {
    const auto found = passwords_.find(archive);
    if (found != passwords_.end()) {
        wipe(found->second);
        passwords_.erase(found);
    }
    if (!password.empty()) {
        passwords_.emplace(archive, std::move(password));
    }
}

}  // namespace gui
