#include "formats/signature_detection.h"

#include "formats/signatures.h"
#include "platform/descriptor.h"
#include "platform/utf8.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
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

// Probes in the order that decides between formats carrying several marks: leading bytes,
// then the offset records, then the optical-disc descriptors. Each read is made only when the
// probes before it found nothing, so a common archive costs one small read.
std::wstring_view searchSignature(int fd) {
    std::array<std::uint8_t, formats::kHeadProbeSize> head;
    const std::size_t headSize = readAt(fd, 0, head.data(), head.size());
    const formats::ByteView headBytes(head.data(), headSize);
    if (auto name = formats::leadingSignatureName(headBytes); !name.empty()) {
        return name;
    }
    if (auto name = formats::offsetSignatureName(headBytes); !name.empty()) {
        return name;
    }
    if (headSize < head.size()) {
        return {};  // too short to reach the volume descriptors
    }
    std::array<std::uint8_t, 5> iso;
    const formats::ByteView isoBytes(iso.data(), readAt(fd, formats::kIsoOffset, iso.data(), iso.size()));
    if (!formats::hasIsoMark(isoBytes)) {
        return {};
    }
    constexpr std::size_t udfSize = formats::kUdfEnd - formats::kUdfFirstOffset;
    auto udf = std::make_unique_for_overwrite<std::uint8_t[]>(udfSize);
    const formats::ByteView udfBytes(udf.get(), readAt(fd, formats::kUdfFirstOffset, udf.get(), udfSize));
    return formats::isoOrUdfName(udfBytes, formats::kUdfFirstOffset);
}

}  // namespace

std::wstring detectSignatureName(const std::wstring& path) {
    // Non-blocking, so that a named pipe given as the path cannot hang the caller.
    const arcbridge::platform::Descriptor file(
        ::open(arcbridge::platform::toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) {
        return {};
    }
    return std::wstring(searchSignature(file.get()));
}
