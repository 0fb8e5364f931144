// The file that an archive is written to before it takes the archive's name. It is created
// beside the target, exclusively and under an unpredictable name, so that nothing planted in
// the folder (a link, another file) can redirect the write; it is removed again unless it
// was moved over the target.
#pragma once

#include <string>

namespace bit7z::compress {

class TempFile {
public:
    // A file that will replace an existing target takes the target's permissions; a new one
    // gets what the umask allows. Throws BitException when the file cannot be created.
    explicit TempFile(const std::string& target);
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // The descriptor opened at creation; the caller owns it from then on.
    int takeDescriptor() noexcept;
    // A new writable descriptor of the file, owned by the caller; throws BitException.
    int reopen() const;
    // Moves the file over its target; throws BitException on failure.
    void commit();

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace bit7z::compress
