// Self-extracting archives: a 7z, RAR, RAR5 or zip archive behind a PE or ELF program.
#include "formats/signatures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace arcbridge::formats {

namespace {

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint64_t littleEndian(const std::uint8_t* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

constexpr std::string_view kSevenZip("7z\xBC\xAF\x27\x1C", 6);
constexpr std::string_view kRar5("Rar!\x1A\x07\x01\x00", 8);
constexpr std::string_view kRar("Rar!\x1A\x07\x00", 7);
constexpr std::string_view kZipLocal("PK\x03\x04", 4);
constexpr std::string_view kZipEnd("PK\x05\x06", 4);
// The most bytes a check below looks at from the signature on.
constexpr std::size_t kCheckSpan = 64;

bool startsWith(const std::uint8_t* at, std::size_t left, std::string_view signature) {
    return left >= signature.size() && std::memcmp(at, signature.data(), signature.size()) == 0;
}

// The start header's checksum, and a next header that lies within the file.
bool isSevenZipStart(const std::uint8_t* at, std::size_t left, std::uint64_t offset, std::uint64_t fileSize) {
    if (left < 32 || littleEndian(at + 8, 4) != crc32(at + 12, 20)) {
        return false;
    }
    const std::uint64_t next = littleEndian(at + 12, 8);
    const std::uint64_t nextSize = littleEndian(at + 20, 8);
    return next <= fileSize && nextSize <= fileSize && offset + 32 + next + nextSize <= fileSize;
}

// The marker block is followed by the main archive header (type 0x73).
bool isRarStart(const std::uint8_t* at, std::size_t left) { return left > 9 && at[9] == 0x73; }

// The first header after the signature is the main archive header (type 1) with its checksum.
bool isRar5Start(const std::uint8_t* at, std::size_t left) {
    std::size_t pos = 12;
    std::uint64_t headerSize = 0;
    for (int shift = 0; pos < left && shift < 28; shift += 7) {
        headerSize |= std::uint64_t{at[pos] & 0x7Fu} << shift;
        if ((at[pos++] & 0x80) == 0) {
            break;
        }
    }
    if (headerSize == 0 || headerSize > 0x100 || pos + headerSize > left || (at[pos] & 0x80) != 0 || at[pos] != 1) {
        return false;
    }
    return littleEndian(at + 8, 4) == crc32(at + 12, pos - 12 + headerSize);
}

// A zip archive is read from its end: the end-of-central-directory record must be there.
bool hasZipEnd(ReadAt read, void* source, std::uint64_t fileSize) {
    constexpr std::size_t kTail = 22 + 0xFFFF;
    const std::uint64_t start = fileSize > kTail ? fileSize - kTail : 0;
    auto tail = std::make_unique_for_overwrite<std::uint8_t[]>(kTail);
    const std::size_t got = read(source, start, tail.get(), static_cast<std::size_t>(fileSize - start));
    for (std::size_t i = got >= 22 ? got - 22 + 1 : 0; i-- > 0;) {
        if (startsWith(tail.get() + i, got - i, kZipEnd)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::wstring_view embeddedArchiveName(ReadAt read, void* source, std::uint64_t fileSize) {
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const std::uint64_t end = std::min(fileSize, kSfxWindow);
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kChunk + kCheckSpan);
    int zipEnd = -1;  // not looked for yet
    // Chunks overlap by the checks' span, so a signature across a boundary is still seen whole.
    for (std::uint64_t base = 1; base < end; base += kChunk) {
        const std::size_t got = read(source, base, buffer.get(), kChunk + kCheckSpan);
        const std::size_t scan = static_cast<std::size_t>(std::min<std::uint64_t>(std::min(got, kChunk), end - base));
        for (std::size_t i = 0; i < scan; ++i) {
            const std::uint8_t* at = buffer.get() + i;
            const std::size_t left = got - i;
            if (at[0] == '7' && startsWith(at, left, kSevenZip) && isSevenZipStart(at, left, base + i, fileSize)) {
                return L"7Zip";
            }
            if (at[0] == 'R' && startsWith(at, left, kRar5) && isRar5Start(at, left)) {
                return L"Rar5";
            }
            if (at[0] == 'R' && startsWith(at, left, kRar) && isRarStart(at, left)) {
                return L"Rar";
            }
            if (at[0] == 'P' && startsWith(at, left, kZipLocal)) {
                if (zipEnd < 0) {
                    zipEnd = hasZipEnd(read, source, fileSize) ? 1 : 0;
                }
                if (zipEnd == 1) {
                    return L"Zip";
                }
            }
        }
        if (got < kChunk) {
            break;
        }
    }
    return {};
}

}  // namespace arcbridge::formats
