// The passwords the user gave this session, one per archive, so that an archive opened with
// a password (or just made with one) is not asked for again at every extract and test. Kept
// in memory only, wiped when replaced or forgotten; used on the window's thread.
#pragma once

#include <QString>

#include <map>
#include <string>

namespace gui {

class PasswordBook {
public:
    PasswordBook() = default;
    PasswordBook(const PasswordBook&) = delete;
    PasswordBook& operator=(const PasswordBook&) = delete;
    ~PasswordBook();

    // The password kept for archive (an absolute path), empty when none.
    std::wstring find(const QString& archive) const;
    // Keeps password for archive; an empty one forgets it.
    void remember(const QString& archive, std::wstring password);

private:
    std::map<QString, std::wstring> passwords_;
};

}  // namespace gui
