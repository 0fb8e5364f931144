#include "bit7z/compress/tarballwriter.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformattable.hpp"
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/compressionproperties.hpp"
#include "bit7z/compress/oldarchive.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/filetime.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z/streams/bytepipe.hpp"
#include "platform/path_parts.h"
#include "platform/utf8.h"

#include <chrono>
#include <cwctype>
#include <limits>
#include <optional>
#include <streambuf>
#include <thread>

namespace bit7z::compress {

using namespace engine;
using streams::BytePipe;

namespace {

// How the archive's name says a tarball: the length of its suffix (".tar.gz", ".tgz") and how
// much of that the name of the tar inside keeps (".tar" of ".tar.gz", nothing of ".tgz").
struct TarballName {
    std::size_t suffix;
    std::size_t kept;
};

// The long name is ".tar" and the format's written extension; the short ones are those the
// table gives the format as names of a tarball.
std::optional<TarballName> tarballName(const std::wstring& archive, std::uint8_t formatId) {
    const BitFormatRow* row = BitFormatTable::find(formatId);
    if (row == nullptr || !row->writable() || *row->tarballs == '\0') {
        return std::nullopt;
    }
    std::wstring lower(arcbridge::platform::fileName(archive));
    for (wchar_t& c : lower) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    const std::wstring longName = L".tar" + std::wstring(row->written);
    if (lower.size() > longName.size() && lower.ends_with(longName)) {
        return TarballName{longName.size(), 4};
    }
    const std::size_t dot = lower.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) {
        return std::nullopt;
    }
    std::string extension;
    for (std::size_t at = dot + 1; at < lower.size(); ++at) {
        if (lower[at] < 0 || lower[at] > 0x7F) {
            return std::nullopt;
        }
        extension += static_cast<char>(lower[at]);
    }
    if (!row->namesTarball(extension)) {
        return std::nullopt;
    }
    return TarballName{lower.size() - dot, 0};
}

// The name the compressed stream records for the tar: "src.tar" for "src.tar.gz" and "src.tgz".
std::wstring innerName(const std::wstring& archive, const TarballName& name) {
    std::wstring file(arcbridge::platform::fileName(archive));
    file.resize(file.size() - name.suffix + name.kept);
    return name.kept == 0 ? file + L".tar" : file;
}

// The tar compressor's output: what it writes goes into the pipe. Only the position can be
// asked for; the tar handler writes straight on.
class PipeBuffer final : public std::streambuf {
public:
    explicit PipeBuffer(BytePipe& pipe) : pipe_(pipe) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        std::streamsize done = 0;
        while (done < count) {
            const auto chunk = static_cast<std::uint32_t>(
                std::min<std::streamsize>(count - done, std::numeric_limits<std::int32_t>::max()));
            std::uint32_t written = 0;
            const HRESULT result = pipe_.write(data + done, chunk, &written);
            done += written;
            if (result != S_OK) {
                break;
            }
        }
        position_ += done;
        return done;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override {
        if (offset == 0 && direction == std::ios_base::cur) {
            return pos_type(position_);
        }
        return pos_type(off_type(-1));
    }

private:
    BytePipe& pipe_;
    std::streamsize position_ = 0;
};

// The time of writing, which the compressed stream records as the tar's.
FILETIME now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    return fileTimeOfUnix(seconds.count(), nanoseconds.count());
}

// The one entry of the outer archive: the tar, read from the pipe as it is written.
class TarFeed final : public ComObject<IArchiveUpdateCallback> {
public:
    TarFeed(std::shared_ptr<BytePipe> pipe, std::wstring name) : pipe_(std::move(pipe)), name_(std::move(name)) {}

    HRESULT SetTotal(std::uint64_t) noexcept override { return S_OK; }
    HRESULT SetCompleted(const std::uint64_t*) noexcept override { return S_OK; }
    HRESULT GetUpdateItemInfo(std::uint32_t, std::int32_t* newData, std::int32_t* newProperties,
                              std::uint32_t* indexInArchive) noexcept override {
        *newData = 1;
        *newProperties = 1;
        *indexInArchive = static_cast<std::uint32_t>(-1);
        return S_OK;
    }
    HRESULT GetProperty(std::uint32_t, PROPID propId, PROPVARIANT* value) noexcept override {
        try {
            PropVariant property;
            switch (propId) {
            case kpidPath: property = PropVariant(name_); break;
            case kpidIsDir: property = PropVariant(false); break;
            // Unknown until the tar ends: the compressors then size nothing down to it.
            case kpidSize: property = PropVariant(std::numeric_limits<std::uint64_t>::max()); break;
            case kpidMTime: property = PropVariant(now()); break;
            default: break;
            }
            property.detachTo(value);
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT GetStream(std::uint32_t, ISequentialInStream** stream) noexcept override {
        try {
            *stream = makeComObject<streams::PipeReader>(pipe_).detach();
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT SetOperationResult(std::int32_t) noexcept override { return S_OK; }

private:
    std::shared_ptr<BytePipe> pipe_;
    std::wstring name_;
};

}  // namespace

bool namesTarball(const std::wstring& archive, const BitInOutFormat& format) {
    return tarballName(archive, format.value()).has_value();
}

void compressTarball(const BitFileCompressor& tar, const BitFileCompressor& outer,
                     const std::vector<std::wstring>& paths, const std::wstring& archive) {
    const std::optional<TarballName> name = tarballName(archive, outer.compressionFormat().value());
    if (!name) {
        throw BitException::withDescription("Cannot compress multiple files",
                                            make_error_code(BitError::UnsupportedOperation));
    }
    const std::string path = arcbridge::platform::toUtf8(archive);
    if (const Standing standing = standingAt(path, false); standing != Standing::Nothing) {
        checkUpdatable(outer, path, standing);
    }
    const ComPtr<IOutArchive> compressor =
        LibraryAccess::createOutArchive(outer.library(), outer.compressionFormat().value());
    applyProperties(outer, *compressor, false);
    const std::unique_ptr<OutputTarget> target = makeFileTarget(path);
    const auto pipe = std::make_shared<BytePipe>();
    const ComPtr<TarFeed> feed = makeComObject<TarFeed>(pipe, innerName(archive, *name));

    HRESULT compressed = E_FAIL;
    std::thread worker([&] {
        compressed = compressor->UpdateItems(target->stream(), 1, feed.get());
        // A compressor that stopped early leaves the tar's writer nothing to wait for.
        pipe->closeReading();
    });
    PipeBuffer buffer(*pipe);
    std::ostream output(&buffer);
    try {
        tar.compress(paths, output);
    } catch (...) {
        // The compressor sees the tar end early and finishes an archive that is never put in place.
        pipe->closeWriting();
        worker.join();
        throw;
    }
    pipe->closeWriting();
    worker.join();
    if (compressed != S_OK) {
        throw compressionError(compressed);
    }
    target->commit();
}

}  // namespace bit7z::compress
