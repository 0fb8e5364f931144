// What extractors, readers and compressors share: the engine binding, a password, and the
// callbacks through which the engine reports on its work.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/bitpassword.hpp"
#include "platform/secret_text.h"

#include <string>

namespace bit7z {

class BitAbstractArchiveHandler {
public:
    BitAbstractArchiveHandler(const BitAbstractArchiveHandler&) = delete;
    BitAbstractArchiveHandler& operator=(const BitAbstractArchiveHandler&) = delete;
    virtual ~BitAbstractArchiveHandler() = default;

    const Bit7zLibrary& library() const noexcept { return library_; }
    virtual const BitInFormat& format() const noexcept = 0;

    const std::wstring& password() const noexcept { return password_; }
    bool isPasswordDefined() const noexcept { return !password_.empty(); }
    // Throws BitException for a password the engine cannot take whole (checkPassword).
    virtual void setPassword(const std::wstring& password) {
        checkPassword(password);
        password_ = password;
    }

    // Asked when the engine needs a password and none is set.
    void setPasswordCallback(PasswordCallback callback) { passwordCallback_ = std::move(callback); }
    void setTotalCallback(TotalCallback callback) { totalCallback_ = std::move(callback); }
    void setProgressCallback(ProgressCallback callback) { progressCallback_ = std::move(callback); }
    void setFileCallback(FileCallback callback) { fileCallback_ = std::move(callback); }
    // Asked by extractions into a folder before an entry would replace a file; without one,
    // files are replaced.
    void setOverwriteCallback(OverwriteCallback callback) { overwriteCallback_ = std::move(callback); }

    // Whether an extraction into a folder creates the symbolic and hard links an archive holds
    // (true, the default) or writes a symbolic link as a file holding its target and gives a
    // hard link a copy of the data.
    void setRestoreLinks(bool restore) noexcept { restoreLinks_ = restore; }
    bool restoreLinks() const noexcept { return restoreLinks_; }

    const PasswordCallback& passwordCallback() const noexcept { return passwordCallback_; }
    const TotalCallback& totalCallback() const noexcept { return totalCallback_; }
    const ProgressCallback& progressCallback() const noexcept { return progressCallback_; }
    const FileCallback& fileCallback() const noexcept { return fileCallback_; }
    const OverwriteCallback& overwriteCallback() const noexcept { return overwriteCallback_; }

protected:
    BitAbstractArchiveHandler(const Bit7zLibrary& library, std::wstring password) : library_(library) {
        checkPassword(password);
        password_ = std::move(password);
    }

private:
    const Bit7zLibrary& library_;
    arcbridge::platform::SecretText password_;
    PasswordCallback passwordCallback_;
    TotalCallback totalCallback_;
    ProgressCallback progressCallback_;
    FileCallback fileCallback_;
    OverwriteCallback overwriteCallback_;
    bool restoreLinks_ = true;
};

}  // namespace bit7z
