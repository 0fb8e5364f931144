#include "bit7z/compress/decodedentries.hpp"

#include "bit7z/archive/extractcallback.hpp"
#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/itemproperty.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/streams/fileoutstream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::compress {

using namespace engine;

namespace {

constexpr const char* kFailed = "Error while compressing files";

// $TMPDIR when it names a folder by an absolute path, else /tmp.
std::string temporaryFolder() {
    const char* configured = std::getenv("TMPDIR");
    struct stat status {};
    if (configured != nullptr && configured[0] == '/' && ::stat(configured, &status) == 0 && S_ISDIR(status.st_mode)) {
        return configured;
    }
    return "/tmp";
}

// An unnamed file: no other process can open it, and nothing of it is left however this one
// ends. A file system without unnamed files gets a private name, removed at once.
int openSpool() {
    const std::string folder = temporaryFolder();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) {
        return fd;
    }
    std::string name = folder + "/.arcbridge-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::unlink(name.c_str());
    }
    return fd;
}

[[noreturn]] void throwFailed(std::error_code code) { throw BitException::withDescription(kFailed, code); }

std::uint64_t positionOf(streams::FileOutStream& stream) {
    std::uint64_t position = 0;
    stream.Seek(0, kSeekCur, &position);
    return position;
}

// Every file entry's data, one after the other in the spool.
class SpoolTarget final : public archive::ExtractTarget {
public:
    SpoolTarget(IInArchive& archive, streams::FileOutStream& spool, std::vector<DecodedEntries::Range>& entries)
        : archive_(archive), spool_(spool), entries_(entries) {}

    ComPtr<ISequentialOutStream> open(std::uint32_t index) override {
        if (archive::itemIsDir(archive_, index)) {
            return {};
        }
        entries_[index].offset = positionOf(spool_);
        return ComPtr<ISequentialOutStream>::share(&spool_);
    }
    void close(std::uint32_t index, bool /*ok*/) override {
        entries_[index].size = positionOf(spool_) - entries_[index].offset;
    }

private:
    IInArchive& archive_;
    streams::FileOutStream& spool_;
    std::vector<DecodedEntries::Range>& entries_;
};

// One entry's data read back; it holds the spool open for as long as the engine keeps it.
class SpoolReader final : public ComObject<ISequentialInStream> {
public:
    SpoolReader(ComPtr<streams::FileOutStream> spool, DecodedEntries::Range range) noexcept
        : spool_(std::move(spool)), range_(range) {}

    HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override {
        if (processed != nullptr) {
            *processed = 0;
        }
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, range_.size - done_));
        if (wanted == 0) {
            return S_OK;
        }
        ssize_t got = 0;
        do {
            got = ::pread(spool_->descriptor(), data, wanted, static_cast<off_t>(range_.offset + done_));
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            return hresultFromErrno(errno);
        }
        if (got == 0) {
            return E_FAIL;  // the spool lost what was written to it
        }
        done_ += static_cast<std::uint64_t>(got);
        if (processed != nullptr) {
            *processed = static_cast<std::uint32_t>(got);
        }
        return S_OK;
    }

private:
    ComPtr<streams::FileOutStream> spool_;
    DecodedEntries::Range range_;
    std::uint64_t done_ = 0;
};

}  // namespace

DecodedEntries::DecodedEntries(const BitInputArchive& archive) : archive_(archive), entries_(archive.itemsCount()) {
    const int fd = openSpool();
    if (fd < 0) {
        throwFailed(std::error_code(errno, std::system_category()));
    }
    spool_ = streams::FileOutStream::adopt(arcbridge::platform::Descriptor(fd));
    SpoolTarget target(archive.nativeArchive(), *spool_, entries_);
    try {
        archive.extractTo(target);
    } catch (const BitException& error) {
        // A stop, damaged data or a wrong password: the compression fails, for the engine's reason.
        throwFailed(error.code());
    }
    if (const HRESULT result = spool_->flush(); result != S_OK) {
        throwFailed(makeHresultCode(result));
    }
}

DecodedEntries::~DecodedEntries() = default;

PropVariant DecodedEntries::property(std::uint32_t index, PROPID propId) const {
    if (propId == kpidSize) {
        return PropVariant(entries_.at(index).size);
    }
    return forWriter(archive::readProperty(archive_.nativeArchive(), index, propId));
}

ComPtr<ISequentialInStream> DecodedEntries::open(std::uint32_t index) const {
    return makeComObject<SpoolReader>(spool_, entries_.at(index));
}

std::wstring DecodedEntries::reportedPath(std::uint32_t index) const {
    return archive::toReportedPath(archive::itemRawPath(archive_.nativeArchive(), index));
}

}  // namespace bit7z::compress
