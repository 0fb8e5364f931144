#include "bit7z/compress/ziprename.hpp"

#include "bit7z/compress/rawcopy.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace bit7z::compress {

namespace {

constexpr char kWhat[] = "Cannot rename in the zip";
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::size_t kLocalSize = 30;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::uint16_t kUtf8Flag = 1 << 11;
constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kUnicodePathField = 0x7075;

std::uint64_t little(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t byte = size; byte > 0; --byte) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + byte - 1]);
    }
    return value;
}

void setLittle(std::string& bytes, std::size_t at, std::size_t size, std::uint64_t value) {
    for (std::size_t byte = 0; byte < size; ++byte, value >>= 8) {
        bytes[at + byte] = static_cast<char>(value & 0xFF);
    }
}

// An extra-field block without the fields of the given id.
std::string withoutField(const std::string& extra, std::uint16_t id) {
    std::string kept;
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::size_t size = little(extra, at + 2, 2);
        const std::size_t end = std::min(extra.size(), at + 4 + size);
        if (little(extra, at, 2) != id) {
            kept += extra.substr(at, end - at);
        }
        at = end;
    }
    return kept;
}

// One central directory record, split in its parts.
struct Record {
    std::string fixed;  // the 46 bytes before the name
    std::string name;
    std::string extra;
    std::string comment;

    std::uint64_t localOffset(const RawInput& input) const {
        const std::uint64_t offset = little(fixed, 42, 4);
        if (offset != 0xFFFFFFFF) {
            return offset;
        }
        const std::size_t at = zip64OffsetAt();
        if (at == std::string::npos) {
            input.refuse("a zip64 record is damaged");
        }
        return little(extra, at, 8);
    }
    // Where the local header's offset stands inside the zip64 field, when it stands there.
    std::size_t zip64OffsetAt() const {
        for (std::size_t at = 0; at + 4 <= extra.size();) {
            const std::size_t size = little(extra, at + 2, 2);
            if (little(extra, at, 2) == kZip64Field) {
                std::size_t field = at + 4;
                field += little(fixed, 24, 4) == 0xFFFFFFFF ? 8 : 0;  // uncompressed size
                field += little(fixed, 20, 4) == 0xFFFFFFFF ? 8 : 0;  // compressed size
                return field + 8 <= at + 4 + size && field + 8 <= extra.size() ? field : std::string::npos;
            }
            at += 4 + size;
        }
        return std::string::npos;
    }
    void setLocalOffset(const RawInput& input, std::uint64_t offset) {
        if (little(fixed, 42, 4) == 0xFFFFFFFF) {
            setLittle(extra, zip64OffsetAt(), 8, offset);
        } else if (offset >= 0xFFFFFFFF) {
            input.refuse("an entry would move past what its header can point to");
        } else {
            setLittle(fixed, 42, 4, offset);
        }
    }
    std::string bytes() const { return fixed + name + extra + comment; }
};

// The end of the central directory, and where the directory stands.
struct Directory {
    std::uint64_t endAt = 0;  // the end record
    std::optional<std::uint64_t> zip64At;  // the zip64 end record
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
};

Directory findDirectory(const RawInput& input) {
    const std::uint64_t searched = std::min<std::uint64_t>(input.size(), kEndSize + 0xFFFF);
    const std::string tail = input.readAt(input.size() - searched, static_cast<std::size_t>(searched));
    for (std::size_t at = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; at-- > 0;) {
        if (little(tail, at, 4) != kEndSignature || at + kEndSize + little(tail, at + 20, 2) != tail.size()) {
            continue;
        }
        Directory directory;
        directory.endAt = input.size() - searched + at;
        if (little(tail, at + 4, 2) != 0 || little(tail, at + 6, 2) != 0) {
            input.refuse("the archive spans several disks");
        }
        directory.entries = little(tail, at + 10, 2);
        directory.size = little(tail, at + 12, 4);
        directory.offset = little(tail, at + 16, 4);
        if (directory.endAt >= kLocatorSize) {
            const std::string locator = input.readAt(directory.endAt - kLocatorSize, kLocatorSize);
            if (little(locator, 0, 4) == kZip64LocatorSignature) {
                directory.zip64At = little(locator, 8, 8);
                const std::string record = input.readAt(*directory.zip64At, 56);
                if (little(record, 0, 4) != kZip64EndSignature) {
                    input.refuse("the zip64 end record is damaged");
                }
                directory.entries = little(record, 32, 8);
                directory.size = little(record, 40, 8);
                directory.offset = little(record, 48, 8);
            }
        }
        const std::uint64_t endOfDirectory = directory.zip64At ? *directory.zip64At : directory.endAt;
        if (directory.offset > endOfDirectory || directory.offset + directory.size != endOfDirectory) {
            input.refuse("its offsets do not match where its parts stand (data before it, or damage)");
        }
        return directory;
    }
    input.refuse("it has no end of central directory (it is damaged)");
}

std::vector<Record> readRecords(const RawInput& input, const Directory& directory) {
    const std::string bytes = input.readAt(directory.offset, static_cast<std::size_t>(directory.size));
    std::vector<Record> records;
    for (std::size_t at = 0; at < bytes.size();) {
        if (at + kCentralSize > bytes.size() || little(bytes, at, 4) != kCentralSignature) {
            input.refuse("its central directory is damaged");
        }
        Record record;
        record.fixed = bytes.substr(at, kCentralSize);
        const std::size_t name = little(bytes, at + 28, 2);
        const std::size_t extra = little(bytes, at + 30, 2);
        const std::size_t comment = little(bytes, at + 32, 2);
        if (at + kCentralSize + name + extra + comment > bytes.size()) {
            input.refuse("its central directory is damaged");
        }
        record.name = bytes.substr(at + kCentralSize, name);
        record.extra = bytes.substr(at + kCentralSize + name, extra);
        record.comment = bytes.substr(at + kCentralSize + name + extra, comment);
        records.push_back(std::move(record));
        at += kCentralSize + name + extra + comment;
    }
    if (records.size() != directory.entries) {
        input.refuse("its central directory is damaged");
    }
    return records;
}

// A header's name, flags and extra field for its new name: UTF-8, flagged as such where it is
// not plain ASCII, without the Unicode Path field that would keep the old one.
void rename(std::string& fixed, std::size_t flagsAt, std::string& name, std::string& extra,
            const std::string& newName) {
    name = newName;
    extra = withoutField(extra, kUnicodePathField);
    if (std::any_of(newName.begin(), newName.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        setLittle(fixed, flagsAt, 2, little(fixed, flagsAt, 2) | kUtf8Flag);
    }
}

}  // namespace

void writeRenamedZip(const std::string& archive, const std::vector<KeptEntry>& plan,
                     engine::ISequentialOutStream& output, const RawReports& reports) {
    const RawInput input(archive, kWhat);
    const Directory directory = findDirectory(input);
    std::vector<Record> records = readRecords(input, directory);
    if (records.size() != plan.size()) {
        input.refuse("its entries are not those the engine lists");
    }
    // The local headers in the order they stand; what lies between them is copied as it is.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::uint64_t> offsets;
    offsets.reserve(records.size());
    for (const Record& record : records) {
        offsets.push_back(record.localOffset(input));
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t one, std::size_t other) { return offsets[one] < offsets[other]; });
    RawOutput out(output, reports);
    std::uint64_t copied = 0;
    for (const std::size_t entry : order) {
        const std::uint64_t at = offsets[entry];
        if (at < copied) {
            input.refuse("two entries share their data");
        }
        out.copy(input, copied, at - copied);
        std::string fixed = input.readAt(at, kLocalSize);
        if (little(fixed, 0, 4) != kLocalSignature) {
            input.refuse("a local header is damaged");
        }
        const std::size_t nameSize = little(fixed, 26, 2);
        const std::size_t extraSize = little(fixed, 28, 2);
        const std::uint64_t moved = out.written();
        if (plan[entry].newPath) {
            std::string name = input.readAt(at + kLocalSize, nameSize);
            std::string extra = input.readAt(at + kLocalSize + nameSize, extraSize);
            std::string newName = arcbridge::platform::toUtf8(*plan[entry].newPath);
            if (!name.empty() && name.back() == '/' && (newName.empty() || newName.back() != '/')) {
                newName += '/';  // a folder's name ends in its separator
            }
            rename(fixed, 6, name, extra, newName);
            Record& record = records[entry];
            rename(record.fixed, 8, record.name, record.extra, newName);
            setLittle(fixed, 26, 2, name.size());
            setLittle(fixed, 28, 2, extra.size());
            setLittle(record.fixed, 28, 2, record.name.size());
            setLittle(record.fixed, 30, 2, record.extra.size());
            if (name.size() > 0xFFFF || extra.size() > 0xFFFF) {
                input.refuse("the new name is longer than a zip header holds");
            }
            out.write(fixed + name + extra);
        } else {
            out.copy(input, at, kLocalSize + nameSize + extraSize);
        }
        records[entry].setLocalOffset(input, moved);
        out.entryWritten(static_cast<std::uint32_t>(entry));
        copied = at + kLocalSize + nameSize + extraSize;
    }
    if (copied > directory.offset) {
        input.refuse("an entry's header runs into the central directory");
    }
    out.copy(input, copied, directory.offset - copied);
    const std::uint64_t newOffset = out.written();
    for (const Record& record : records) {
        out.write(record.bytes());
    }
    const std::uint64_t newSize = out.written() - newOffset;
    const std::uint64_t endOfDirectory = out.written();
    if (directory.zip64At) {
        std::string record = input.readAt(
            *directory.zip64At, static_cast<std::size_t>(directory.endAt - kLocatorSize - *directory.zip64At));
        setLittle(record, 40, 8, newSize);
        setLittle(record, 48, 8, newOffset);
        out.write(record);
        std::string locator = input.readAt(directory.endAt - kLocatorSize, kLocatorSize);
        setLittle(locator, 8, 8, endOfDirectory);
        out.write(locator);
    } else if (newOffset >= 0xFFFFFFFF || newSize >= 0xFFFFFFFF) {
        input.refuse("its central directory would move past what its end record can point to");
    }
    std::string end = input.readAt(directory.endAt, static_cast<std::size_t>(input.size() - directory.endAt));
    if (little(end, 12, 4) != 0xFFFFFFFF) {
        setLittle(end, 12, 4, std::min<std::uint64_t>(newSize, 0xFFFFFFFF));
    }
    if (little(end, 16, 4) != 0xFFFFFFFF) {
        setLittle(end, 16, 4, std::min<std::uint64_t>(newOffset, 0xFFFFFFFF));
    }
    out.write(end);
}

}  // namespace bit7z::compress
