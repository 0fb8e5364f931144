#include "standard_streams.h"

#include "interrupt.h"
#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

std::wstring spooledPath;  // the copy of standard input, once made
constexpr const char* kFolderPrefix = "arcbridge-";
constexpr const char* kLinkName = "stdin";

std::string reason(int error) { return std::strerror(error); }

std::string temporaryFolder() { return arcbridge::PrivateTemporaryFolder::temporaryFolder(); }

bool writeAll(int fd, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

namespace {

// A file without a name in the temporary folder (O_TMPFILE), else one whose name goes at
// once: whatever ends the process, the system takes the copy back with its last descriptor.
int namelessFile(int& error) {
    const std::string folder = temporaryFolder();
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string name = folder + "/arcbridge-stdin-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    unlink(name.c_str());
    return fd;
}

// Standard input that is a regular file at its start is read where it is, when the library can
// open it again through /proc: that open checks the file's permissions anew, so a file the shell
// opened for a user who may not open it is copied as a pipe is.
int readInPlace() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode) || lseek(STDIN_FILENO, 0, SEEK_CUR) != 0) {
        return -1;
    }
    const int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int reopened = open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
    if (reopened < 0) {
        close(fd);
        return -1;
    }
    close(reopened);
    return fd;
}

void copyInput(int fd, int& error) {
    std::vector<char> chunk(1 << 20);
    while (error == 0) {
        const ssize_t got = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (InterruptWatch::requested()) {
            error = ECANCELED;
        }
        if (error == 0 && got < 0 && errno == EINTR) {
            continue;
        }
        if (error == 0 && got < 0) {
            error = errno;
        }
        if (error != 0 || got <= 0) {
            break;
        }
        writeAll(fd, chunk.data(), static_cast<std::size_t>(got), error);
    }
}

}  // namespace

SpooledInput::SpooledInput() {
    if (isatty(STDIN_FILENO) == 1) {
        throw std::runtime_error("will not read an archive from a terminal");
    }
    const std::string temporary = temporaryFolder();
    int error = folder_.open(kFolderPrefix);
    if (error != 0) {
        throw std::runtime_error("cannot make a temporary folder in " + temporary + ": " + reason(error));
    }
    data_ = readInPlace();
    if (data_ < 0) {
        data_ = namelessFile(error);
        if (data_ >= 0) {
            copyInput(data_, error);
        }
    }
    if (error != 0) {
        removeFiles();
        throw std::runtime_error("cannot copy the archive from standard input: " + reason(error));
    }
    // The library opens archives by path: a link named "stdin" (the name that a GZip stream
    // without a name of its own comes out under) to the copy, in a folder of its own, made only
    // now so that a run killed while copying leaves none.
    error = folder_.make();
    if (error != 0) {
        removeFiles();
        throw std::runtime_error("cannot make a temporary folder in " + temporary + ": " + reason(error));
    }
    InterruptWatch::removeOnAbort(folder_.descriptor(), kLinkName, folder_.parentDescriptor(), folder_.name().c_str());
    const std::string target = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(data_);
    if (symlinkat(target.c_str(), folder_.descriptor(), kLinkName) != 0) {
        error = errno;
        removeFiles();
        throw std::runtime_error("cannot copy the archive from standard input: " + reason(error));
    }
    path_ = toWide(folder_.path() + "/" + kLinkName);
    spooledPath = path_;
}

SpooledInput::~SpooledInput() { removeFiles(); }

void SpooledInput::removeFiles() {
    InterruptWatch::removeOnAbort(-1, nullptr, -1, nullptr);
    spooledPath.clear();
    folder_.remove();
    if (data_ >= 0) {
        close(data_);
        data_ = -1;
    }
}

std::wstring shownArchive(const std::wstring& archive) {
    return !spooledPath.empty() && archive == spooledPath ? L"-" : archive;
}

StandardOutputBuffer::StandardOutputBuffer() : buffer_(1 << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool StandardOutputBuffer::writeOut(const char* data, std::size_t size) {
    if (failure_ != 0) {
        return false;
    }
    if (!writeAll(STDOUT_FILENO, data, size, failure_)) {
        return false;
    }
    written_ += size;
    return true;
}

bool StandardOutputBuffer::flush() {
    const bool ok = writeOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c) {
    if (!flush()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int StandardOutputBuffer::sync() { return flush() ? 0 : -1; }

std::streamsize StandardOutputBuffer::xsputn(const char* data, std::streamsize size) {
    const auto count = static_cast<std::size_t>(size);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, count);
        pbump(static_cast<int>(count));
        return size;
    }
    if (!flush() || !writeOut(data, count)) {
        return 0;
    }
    return size;
}

// Only where the output already is: a pipe cannot go back.
StandardOutputBuffer::pos_type StandardOutputBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                             std::ios_base::openmode which) {
    const auto here = static_cast<off_type>(written_ + static_cast<std::uint64_t>(pptr() - pbase()));
    if ((which & std::ios_base::out) == 0) {
        return pos_type(off_type(-1));
    }
    if ((direction == std::ios_base::cur && offset == 0) || (direction == std::ios_base::beg && offset == here)) {
        return pos_type(here);
    }
    return pos_type(off_type(-1));
}

StandardOutputBuffer::pos_type StandardOutputBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

}  // namespace cli
