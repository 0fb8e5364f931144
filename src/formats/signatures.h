// Content signatures: the probes that name a format from a file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace arcbridge::formats {

using ByteView = std::span<const std::uint8_t>;

// Bytes [offset, offset + size) of a window that holds the file's bytes from start on, as a
// big-endian number left-aligned in 64 bits; nothing when the window does not hold them all,
// so that a probe never matches on bytes the file does not have.
inline std::optional<std::uint64_t> keyAt(ByteView window, std::uint64_t start, std::uint64_t offset,
                                          std::uint32_t size) {
    if (offset < start || size > 8 || offset - start > window.size() || window.size() - (offset - start) < size) {
        return std::nullopt;
    }
    std::uint64_t key = 0;
    for (std::uint32_t i = 0; i < size; ++i) {
        key |= std::uint64_t{window[offset - start + i]} << (56 - 8 * i);
    }
    return key;
}

// How many leading bytes the leading and offset probes look at, at most.
inline constexpr std::size_t kHeadProbeSize = 1088;

// The name that the file's first bytes (head) give: the longest key of the leading table
// that they agree with, two bytes at least. Empty when none.
std::wstring_view leadingSignatureName(ByteView head);
// The name of the first offset record whose bytes head holds. Empty when none.
std::wstring_view offsetSignatureName(ByteView head);

// The name of a format that the tables above do not list but the engine reads (zstd, VHDX,
// ...), from the file's first bytes. Empty when none.
std::wstring_view addedSignatureName(ByteView head);

// Executable stubs that may carry a self-extracting archive after them.
inline constexpr std::uint64_t kElfMark = 0x7F454C4600000000;  // "\x7fELF"
inline constexpr std::uint64_t kPeMark = 0x4D5A000000000000;  // "MZ"
// How far into the file an archive behind a stub may start, as the engine's own tool searches.
inline constexpr std::uint64_t kSfxWindow = std::uint64_t{1} << 23;

// Reads up to size bytes at offset into buffer; the count read (short at the end of the file).
using ReadAt = std::size_t (*)(void* source, std::uint64_t offset, std::uint8_t* buffer, std::size_t size);

// For a file that starts with a PE or ELF header: the name of the 7z, RAR, RAR5 or zip archive
// that starts after the stub within kSfxWindow, checked beyond its signature so that bytes of
// the program that only look like one do not count. Empty when there is none.
std::wstring_view embeddedArchiveName(ReadAt read, void* source, std::uint64_t fileSize);

// Where the ISO 9660 and UDF probes look.
inline constexpr std::uint64_t kIsoOffset = 0x8001;
inline constexpr std::uint64_t kUdfFirstOffset = 0x8801;
inline constexpr std::uint64_t kUdfStep = 0x800;
inline constexpr int kUdfPositions = 15;
inline constexpr std::uint64_t kUdfEnd = kUdfFirstOffset + (kUdfPositions - 1) * kUdfStep + 4;

// Whether the bytes read at kIsoOffset are "CD001", the mark of an ISO 9660 image.
bool hasIsoMark(ByteView isoBytes);
// For an ISO 9660 image: "Udf" when one of the UDF positions in window (the file's bytes from
// start on) carries "NSR0", else "Iso".
std::wstring_view isoOrUdfName(ByteView window, std::uint64_t start);

}  // namespace arcbridge::formats
