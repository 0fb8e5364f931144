// What extractors, readers and compressors share: the engine binding, a password, and the
// callbacks through which the engine reports on its work.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/bitpassword.hpp"
#include "platform/secret_text.h"

#include <memory>
#include <string>

namespace bit7z {

namespace disk {
class HeldFolderFixUps;
}  // namespace disk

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

    // The encoding of the archive's stored names that are not UTF-8, as iconv names it; empty
    // for automatic. An unknown name makes the next opening of an archive throw.
    void setNameEncoding(const std::wstring& encoding) { nameEncoding_ = encoding; }
    const std::wstring& nameEncoding() const noexcept { return nameEncoding_; }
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

    // How many leading components of each entry's path an extraction into a folder leaves out
    // of its place, as tar's --strip-components (disk::entryPlace); an entry with no more
    // components than that is not written. 0, the default, keeps the paths whole.
    void setStripComponents(std::uint32_t count) noexcept { stripComponents_ = count; }
    std::uint32_t stripComponents() const noexcept { return stripComponents_; }

    // Whether an archive of one stream (gzip, bzip2, xz, zstd, lzma, Z) whose content is a tar
    // opens as the tar's entries (true) or as its one stream (false, the default). Read when
    // an archive is opened.
    void setReadTarballs(bool read) noexcept { readTarballs_ = read; }
    bool readsTarballs() const noexcept { return readTarballs_; }

    const PasswordCallback& passwordCallback() const noexcept { return passwordCallback_; }
    const TotalCallback& totalCallback() const noexcept { return totalCallback_; }
    const ProgressCallback& progressCallback() const noexcept { return progressCallback_; }
    const FileCallback& fileCallback() const noexcept { return fileCallback_; }
    const OverwriteCallback& overwriteCallback() const noexcept { return overwriteCallback_; }
    // Extractions into folders hold their folders' attributes there (set by whoever set it,
    // after the last of them) instead of setting them when each is done; empty: set them.
    void setHeldFixUps(std::shared_ptr<disk::HeldFolderFixUps> held) noexcept { heldFixUps_ = std::move(held); }
    disk::HeldFolderFixUps* heldFixUps() const noexcept { return heldFixUps_.get(); }

protected:
    BitAbstractArchiveHandler(const Bit7zLibrary& library, std::wstring password, std::wstring nameEncoding = {},
                              bool readTarballs = false)
        : library_(library), readTarballs_(readTarballs), nameEncoding_(std::move(nameEncoding)) {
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
    std::uint32_t stripComponents_ = 0;
    bool readTarballs_ = false;
    std::wstring nameEncoding_;
    std::shared_ptr<disk::HeldFolderFixUps> heldFixUps_;
};

}  // namespace bit7z
