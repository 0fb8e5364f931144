#include "formats/signature_detection.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/streams/fileinstream.hpp"
#include "formats/signatures.h"
#include "platform/descriptor.h"
#include "platform/utf8.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace formats = arcbridge::formats;

// Reads as much of [offset, offset + size) as the file holds; the count read.
std::size_t readAt(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// The same over the volumes of a split set read as one stream.
std::size_t readAt(bit7z::engine::IInStream& stream, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    if (stream.Seek(static_cast<std::int64_t>(offset), bit7z::engine::kSeekSet, nullptr) != bit7z::engine::S_OK) {
        return 0;
    }
    std::size_t done = 0;
    while (done < size) {
        std::uint32_t got = 0;
        if (stream.Read(buffer + done, static_cast<std::uint32_t>(size - done), &got) != bit7z::engine::S_OK ||
            got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

std::uint64_t sizeOf(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
}

std::uint64_t sizeOf(bit7z::engine::IInStream& stream) {
    std::uint64_t size = 0;
    return stream.Seek(0, bit7z::engine::kSeekEnd, &size) == bit7z::engine::S_OK ? size : 0;
}

template <typename Source>
std::size_t readFrom(void* source, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    return readAt(*static_cast<Source*>(source), offset, buffer, size);
}

template <typename Source>
std::wstring_view opticalDiscName(Source& file) {
    std::array<std::uint8_t, 5> iso;
    const formats::ByteView isoBytes(iso.data(), readAt(file, formats::kIsoOffset, iso.data(), iso.size()));
    if (!formats::hasIsoMark(isoBytes)) {
        return {};
    }
    constexpr std::size_t udfSize = formats::kUdfEnd - formats::kUdfFirstOffset;
    auto udf = std::make_unique_for_overwrite<std::uint8_t[]>(udfSize);
    const formats::ByteView udfBytes(udf.get(), readAt(file, formats::kUdfFirstOffset, udf.get(), udfSize));
    return formats::isoOrUdfName(udfBytes, formats::kUdfFirstOffset);
}

// Probes in the order that decides between formats carrying several marks: leading bytes,
// then the offset records, then the optical-disc descriptors, and the formats beyond the
// tables last. Each read is made only when the probes before it found nothing, so a common
// archive costs one small read. A program that carries an archive after itself is that archive.
template <typename Source>
std::wstring_view searchSignature(Source& file) {
    std::array<std::uint8_t, formats::kHeadProbeSize> head;
    const std::size_t headSize = readAt(file, 0, head.data(), head.size());
    const formats::ByteView headBytes(head.data(), headSize);
    if (auto name = formats::leadingSignatureName(headBytes); !name.empty()) {
        if (name == L"Pe" || name == L"Elf") {
            if (auto inner = formats::embeddedArchiveName(&readFrom<Source>, &file, sizeOf(file)); !inner.empty()) {
                return inner;
            }
        }
        return name;
    }
    if (auto name = formats::offsetSignatureName(headBytes); !name.empty()) {
        return name;
    }
    // Too short a file cannot reach the volume descriptors.
    if (auto name = headSize < head.size() ? std::wstring_view() : opticalDiscName(file); !name.empty()) {
        return name;
    }
    return formats::addedSignatureName(headBytes);
}

}  // namespace

std::wstring detectSignatureName(const std::wstring& path) {
    const std::string file = arcbridge::platform::toUtf8(path);
    // Non-blocking, so that a named pipe given as the path cannot hang the caller.
    const arcbridge::platform::Descriptor alone(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!alone.valid()) {
        return {};
    }
    int fd = alone.get();
    if (const std::wstring_view name = searchSignature(fd); !name.empty()) {
        return std::wstring(name);
    }
    // A first volume may be shorter than the marks its set carries: the set is then read as one
    // file, as the extraction reads it. What a file gives alone stays its answer.
    struct stat status {};
    if (!path.ends_with(L".001") || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    try {
        const auto joined = bit7z::streams::FileInStream::openArchive(file);
        std::uint64_t size = 0;
        if (joined->GetSize(&size) != bit7z::engine::S_OK || size <= static_cast<std::uint64_t>(status.st_size)) {
            return {};
        }
        return std::wstring(searchSignature(*joined));
    } catch (const bit7z::BitException&) {
        return {};
    }
}
