#include "standard_streams.h"

#include "interrupt.h"
#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

std::wstring spooledPath;  // the copy of standard input, once made

std::string reason(int error) { return std::strerror(error); }

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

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

SpooledInput::SpooledInput() {
    if (isatty(STDIN_FILENO) == 1) {
        throw std::runtime_error("will not read an archive from a terminal");
    }
    folder_ = temporaryFolder() + "/arcbridge-XXXXXX";
    if (mkdtemp(folder_.data()) == nullptr) {
        const int error = errno;
        folder_.clear();
        throw std::runtime_error("cannot make a temporary folder in " + temporaryFolder() + ": " + reason(error));
    }
    file_ = folder_ + "/stdin";
    InterruptWatch::removeOnAbort(file_.c_str(), folder_.c_str());
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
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
    if (fd >= 0 && close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        removeFiles();
        throw std::runtime_error("cannot copy the archive from standard input: " + reason(error));
    }
    path_ = toWide(file_);
    spooledPath = path_;
}

SpooledInput::~SpooledInput() { removeFiles(); }

void SpooledInput::removeFiles() {
    InterruptWatch::removeOnAbort(nullptr, nullptr);
    spooledPath.clear();
    unlink(file_.c_str());
    rmdir(folder_.c_str());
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
