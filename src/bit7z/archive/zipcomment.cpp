#include "bit7z/archive/zipcomment.hpp"

#include "bit7z/streams/readfully.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bit7z::archive {

namespace {

using namespace engine;
using streams::readFully;

// The record: signature, four 16-bit counts, the central directory's size and offset (32 bits
// each), the comment's length (16 bits), then the comment.
constexpr std::size_t kRecordSize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr char kRecordSignature[] = "PK\x05\x06";
// A zip64 archive puts the locator of its zip64 record just before the classic one.
constexpr char kLocatorSignature[] = "PK\x06\x07";
constexpr std::size_t kLocatorSize = 20;
constexpr std::uint32_t kInZip64 = 0xFFFFFFFF;

std::uint32_t little(const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

// The tail of the stream: the last kRecordSize + kLongestComment bytes at most, and where they
// start in it.
bool readTail(IInStream& stream, std::vector<unsigned char>& tail, std::uint64_t& start) {
    std::uint64_t size = 0;
    if (stream.Seek(0, kSeekEnd, &size) != S_OK) {
        return false;
    }
    tail.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, kRecordSize + kLongestComment)));
    start = size - tail.size();
    return stream.Seek(static_cast<std::int64_t>(start), kSeekSet, nullptr) == S_OK &&
           readFully(stream, tail.data(), tail.size());
}

// Whether the record at offset in the tail ends the stream with its comment, and is laid out as
// a record is: a comment may hold the record's signature too. Its central directory lies
// before it, or it defers to a zip64 record whose locator precedes it.
bool isRecordAt(const std::vector<unsigned char>& tail, std::size_t offset, std::uint64_t start) {
    const unsigned char* record = tail.data() + offset;
    if (std::memcmp(record, kRecordSignature, 4) != 0 || offset + kRecordSize + little(record + 20, 2) != tail.size()) {
        return false;
    }
    const std::uint32_t directorySize = little(record + 12, 4);
    const std::uint32_t directoryOffset = little(record + 16, 4);
    if (directorySize == kInZip64 || directoryOffset == kInZip64) {
        return offset >= kLocatorSize && std::memcmp(record - kLocatorSize, kLocatorSignature, 4) == 0;
    }
    return directorySize <= start + offset;
}

}  // namespace

std::optional<std::string> zipComment(IInStream& stream) {
    std::uint64_t position = 0;
    if (stream.Seek(0, kSeekCur, &position) != S_OK) {
        return std::nullopt;
    }
    std::vector<unsigned char> tail;
    std::uint64_t start = 0;
    const bool read = readTail(stream, tail, start);
    const bool restored = stream.Seek(static_cast<std::int64_t>(position), kSeekSet, nullptr) == S_OK;
    if (!read || !restored || tail.size() < kRecordSize) {
        return std::nullopt;
    }
    // The record nearest the end is the one readers take.
    for (std::size_t offset = tail.size() - kRecordSize + 1; offset-- > 0;) {
        if (isRecordAt(tail, offset, start)) {
            const auto* comment = reinterpret_cast<const char*>(tail.data() + offset + kRecordSize);
            return std::string(comment, tail.size() - offset - kRecordSize);
        }
    }
    return std::nullopt;
}

}  // namespace bit7z::archive
