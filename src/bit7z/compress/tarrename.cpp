#include "bit7z/compress/tarrename.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/rawcopy.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace bit7z::compress {

namespace {

constexpr std::size_t kBlock = 512;
using Block = std::array<char, kBlock>;

// The ustar header's fields: offset and length.
struct Field {
    std::size_t at;
    std::size_t size;
};
constexpr Field kName{0, 100};
constexpr Field kMode{100, 8};
constexpr Field kSize{124, 12};
constexpr Field kChecksum{148, 8};
constexpr std::size_t kType = 156;
constexpr Field kLinkName{157, 100};
constexpr Field kMagic{257, 8};  // magic and version
constexpr Field kPrefix{345, 155};
constexpr std::size_t kSparseExtended = 482;  // GNU sparse member: more sparse headers follow
constexpr std::size_t kSparseExtendedMore = 504;

constexpr char kWhat[] = "Cannot rename in the tar";

[[noreturn]] void refuse(const std::string& reason) {
    throw BitException(std::string(kWhat) + ": " + reason, make_error_code(BitError::UnsupportedOperation));
}

std::string fieldText(const Block& header, Field field) {
    const char* start = header.data() + field.at;
    return std::string(start, std::find(start, start + field.size, '\0'));
}

void setField(Block& header, Field field, const std::string& text) {
    std::memset(header.data() + field.at, 0, field.size);
    std::memcpy(header.data() + field.at, text.data(), std::min(text.size(), field.size));
}

// An octal number, or base-256 (the first byte's high bit set) as GNU tar writes large ones.
std::uint64_t numberOf(const Block& header, Field field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data() + field.at);
    std::uint64_t value = 0;
    if ((bytes[0] & 0x80) != 0) {
        // 0xff starts a negative number; more than 64 bits would wrap.
        for (std::size_t at = 1; at < field.size; ++at) {
            if (bytes[0] != 0x80 || (value >> 56) != 0) {
                refuse("a header holds a number out of range");
            }
            value = (value << 8) | bytes[at];
        }
        return value;
    }
    for (std::size_t at = 0; at < field.size; ++at) {
        if (bytes[at] >= '0' && bytes[at] <= '7') {
            value = value * 8 + (bytes[at] - '0');
        } else if (bytes[at] != ' ' || value != 0) {
            break;
        }
    }
    return value;
}

void setOctal(Block& header, Field field, std::uint64_t value) {
    std::string digits(field.size - 1, '0');
    for (std::size_t at = digits.size(); at > 0 && value > 0; --at, value /= 8) {
        digits[at - 1] = static_cast<char>('0' + value % 8);
    }
    setField(header, field, digits);
}

unsigned checksumOf(const Block& header) {
    unsigned sum = 0;
    for (std::size_t at = 0; at < kBlock; ++at) {
        const bool inField = at >= kChecksum.at && at < kChecksum.at + kChecksum.size;
        sum += inField ? ' ' : static_cast<unsigned char>(header[at]);
    }
    return sum;
}

void sealHeader(Block& header) {
    setOctal(header, {kChecksum.at, 7}, checksumOf(header));
    header[kChecksum.at + 7] = ' ';
}

bool isPosix(const Block& header) { return std::memcmp(header.data() + kMagic.at, "ustar\0", 6) == 0; }

bool isZero(const Block& block) {
    return std::all_of(block.begin(), block.end(), [](char byte) { return byte == 0; });
}

std::size_t blocksFor(std::uint64_t size) { return static_cast<std::size_t>((size + kBlock - 1) / kBlock); }

// A pax extended header's records, in their order.
using PaxRecords = std::vector<std::pair<std::string, std::string>>;

PaxRecords parsePax(const std::string& data, std::uint64_t size) {
    PaxRecords records;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t space = data.find(' ', at);
        if (space == std::string::npos) {
            refuse("a pax header is damaged");
        }
        // Digits alone: strtoul would take "-5" or " 5" and wrap or skip.
        std::size_t length = 0;
        for (std::size_t digit = at; digit < space; ++digit) {
            if (data[digit] < '0' || data[digit] > '9' || length > size) {
                refuse("a pax header is damaged");
            }
            length = length * 10 + static_cast<std::size_t>(data[digit] - '0');
        }
        const std::size_t equals = data.find('=', space);
        if (length == 0 || at + length > size || equals == std::string::npos || equals >= at + length) {
            refuse("a pax header is damaged");
        }
        records.emplace_back(data.substr(space + 1, equals - space - 1),
                             data.substr(equals + 1, at + length - equals - 2));
        at += length;
    }
    return records;
}

std::string serialisePax(const PaxRecords& records) {
    std::string out;
    for (const auto& [key, value] : records) {
        const std::size_t body = key.size() + value.size() + 3;  // " ", "=", "\n"
        std::size_t length = body + 1;
        while (length != body + std::to_string(length).size()) {
            length = body + std::to_string(length).size();
        }
        out += std::to_string(length) + " " + key + "=" + value + "\n";
    }
    return out;
}

std::optional<std::string> paxValue(const PaxRecords& records, const std::string& key) {
    for (const auto& record : records) {
        if (record.first == key) {
            return record.second;
        }
    }
    return std::nullopt;
}

void setPaxValue(PaxRecords& records, const std::string& key, const std::string& value) {
    for (auto& record : records) {
        if (record.first == key) {
            record.second = value;
            return;
        }
    }
    records.emplace_back(key, value);
}

// One member: the records before it, its header (with GNU sparse extensions), its data.
struct Member {
    std::optional<PaxRecords> pax;
    Block paxHeader{};
    std::optional<std::string> longName;
    Block longNameHeader{};
    std::optional<std::string> longLink;
    Block longLinkHeader{};
    std::string globals;  // pax global headers met before it, raw
    std::string raw;  // every record before its header, as it stands
    Block header{};
    std::string extensions;  // GNU sparse extension headers, raw
    std::uint64_t dataSize = 0;

    std::string path() const {
        if (const auto value = pax ? paxValue(*pax, "path") : std::nullopt) {
            return *value;
        }
        if (longName) {
            return *longName;
        }
        const std::string prefix = isPosix(header) ? fieldText(header, kPrefix) : std::string();
        const std::string name = fieldText(header, kName);
        return prefix.empty() ? name : prefix + "/" + name;
    }
    std::string linkPath() const {
        if (const auto value = pax ? paxValue(*pax, "linkpath") : std::nullopt) {
            return *value;
        }
        return longLink ? *longLink : fieldText(header, kLinkName);
    }
};

std::string nameOf(const std::string& data) { return std::string(data.c_str()); }

// Names and records, not data: GNU tar and bsdtar write them far smaller, all of a member's
// together.
constexpr std::uint64_t kLargestRecords = 16 << 20;

// The data of an extended header (a pax record, a long name).
std::string readData(RawInput& input, std::uint64_t size) {
    if (size > kLargestRecords) {
        refuse("an extended header is larger than any names it may hold");
    }
    std::string data(blocksFor(size) * kBlock, '\0');
    if (!data.empty() && !input.read(data.data(), data.size())) {
        refuse("the archive is cut short");
    }
    return data;
}

// The next member, or nothing at the end of the archive (where its end blocks start is then in
// tailAt).
std::optional<Member> nextMember(RawInput& input, std::optional<std::uint64_t>& tailAt) {
    Member member;
    for (;;) {
        Block& header = member.header;
        if (!input.read(header.data(), kBlock)) {
            return std::nullopt;
        }
        if (isZero(header)) {
            tailAt = input.position() - kBlock;
            return std::nullopt;
        }
        if (numberOf(header, kChecksum) != checksumOf(header)) {
            refuse("a header's checksum does not match (the archive is damaged)");
        }
        const std::uint64_t size = numberOf(header, kSize);
        const char type = header[kType];
        if (type == 'x' || type == 'L' || type == 'K' || type == 'g') {
            const std::string data = readData(input, size);
            member.raw.append(header.begin(), header.end()).append(data);
            // However many of them come before one member, together they hold one name each.
            if (member.raw.size() > kLargestRecords) {
                refuse("an extended header is larger than any names it may hold");
            }
            if (type == 'x') {
                member.pax = parsePax(data, size);
                member.paxHeader = header;
            } else if (type == 'L') {
                member.longName = nameOf(data);
                member.longNameHeader = header;
            } else if (type == 'K') {
                member.longLink = nameOf(data);
                member.longLinkHeader = header;
            } else {
                member.globals.append(header.begin(), header.end()).append(data);
            }
            continue;
        }
        if (type == 'S' && header[kSparseExtended] != 0) {
            for (Block more{}; input.read(more.data(), kBlock);) {
                member.extensions.append(more.begin(), more.end());
                if (more[kSparseExtendedMore] == 0) {
                    break;
                }
            }
        }
        member.dataSize = size;
        // Where readers may disagree on a member's length, the rename could rewrite a header
        // that the engine reads as data: such members are refused, not guessed at.
        if (const auto paxSize = member.pax ? paxValue(*member.pax, "size") : std::nullopt;
            paxSize && *paxSize != std::to_string(size)) {
            refuse("a pax header gives a member another size than its header does");
        }
        if ((type == '1' || type == '5') && size != 0) {
            refuse("a hard link's or a folder's header gives it data");
        }
        if (size > input.size() - input.position()) {
            refuse("the archive is cut short");
        }
        return member;
    }
}

void copyData(RawInput& input, RawOutput& output, std::uint64_t size) {
    const std::uint64_t stored = blocksFor(size) * kBlock;
    output.copy(input, input.position(), stored);
    input.skip(stored);
}

// The path into ustar's name and prefix fields, when it fits them: a POSIX header splits it at
// a "/" into a prefix of up to 155 bytes and a name of up to 100.
bool fitsFields(const Block& header, const std::string& path) {
    if (path.size() <= kName.size) {
        return true;
    }
    if (!isPosix(header)) {
        return false;
    }
    const std::size_t slash = path.find('/', path.size() - kName.size - 1);
    // The name part may not be empty (GNU tar splits no path so, and readers take an empty
    // name for the end of the archive).
    return slash != std::string::npos && slash + 1 < path.size() && slash <= kPrefix.size &&
           path.size() - slash - 1 <= kName.size;
}

void setPathFields(Block& header, const std::string& path) {
    if (path.size() <= kName.size || !fitsFields(header, path)) {
        setField(header, kName, path.substr(0, std::min(path.size(), kName.size)));
        if (isPosix(header)) {
            setField(header, kPrefix, "");
        }
        return;
    }
    const std::size_t slash = path.find('/', path.size() - kName.size - 1);
    setField(header, kPrefix, path.substr(0, slash));
    setField(header, kName, path.substr(slash + 1));
}

Block extensionHeader(const Block& member, char type, std::uint64_t size) {
    Block header{};
    const bool posix = type == 'x';
    setField(header, kName, posix ? "./PaxHeaders/" + fieldText(member, kName).substr(0, 80) : "././@LongLink");
    setField(header, kMode, "0000644");
    std::memcpy(header.data() + 108, member.data() + 108, 16);  // uid and gid
    std::memcpy(header.data() + 136, member.data() + 136, 12);  // mtime
    header[kType] = type;
    std::memcpy(header.data() + kMagic.at,
                posix ? "ustar\0"
                        "00"
                      : "ustar  \0",
                8);
    setOctal(header, kSize, size);
    sealHeader(header);
    return header;
}

void writeExtension(RawOutput& output, Block header, const std::string& data) {
    setOctal(header, kSize, data.size());
    sealHeader(header);
    output.write(header.data(), kBlock);
    output.write(data);
    output.write(std::string(blocksFor(data.size()) * kBlock - data.size(), '\0'));
}

// The member with a new path and link target where given, the names stored where it kept them
// or, when they no longer fit the fields, in a record of its kind.
void writeChanged(RawOutput& output, Member& member, const std::optional<std::string>& path,
                  const std::optional<std::string>& link) {
    const bool posix = isPosix(member.header);
    std::optional<std::string> longName = member.longName;
    std::optional<std::string> longLink = member.longLink;
    const auto place = [&](const std::string& value, const char* paxKey, std::optional<std::string>& record,
                           bool fits) {
        if (member.pax && paxValue(*member.pax, paxKey)) {
            setPaxValue(*member.pax, paxKey, value);
        } else if (record || !fits) {
            if (posix && !record) {
                if (!member.pax) {
                    member.pax.emplace();
                    member.paxHeader = extensionHeader(member.header, 'x', 0);
                }
                setPaxValue(*member.pax, paxKey, value);
            } else {
                record = value;
            }
        }
    };
    if (path) {
        place(*path, "path", longName, fitsFields(member.header, *path));
        setPathFields(member.header, *path);
    }
    if (link) {
        place(*link, "linkpath", longLink, link->size() <= kLinkName.size);
        setField(member.header, kLinkName, link->substr(0, std::min(link->size(), kLinkName.size)));
    }
    output.write(member.globals);
    if (member.pax) {
        writeExtension(output, member.paxHeader, serialisePax(*member.pax));
    }
    if (longLink) {
        Block header = member.longLink ? member.longLinkHeader : extensionHeader(member.header, 'K', 0);
        header[kType] = 'K';
        writeExtension(output, header, *longLink + '\0');
    }
    if (longName) {
        Block header = member.longName ? member.longNameHeader : extensionHeader(member.header, 'L', 0);
        header[kType] = 'L';
        writeExtension(output, header, *longName + '\0');
    }
    sealHeader(member.header);
    output.write(member.header.data(), kBlock);
    output.write(member.extensions);
}

void writeUnchanged(RawOutput& output, const Member& member) {
    output.write(member.raw);
    output.write(member.header.data(), kBlock);
    output.write(member.extensions);
}

std::string bareBytes(std::string path) {
    while (!path.empty() && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The path with the renamed prefix replaced, when it is the renamed path or lies below it.
std::optional<std::string> renamedBytes(const std::string& path, const std::string& source, const std::string& target) {
    if (path.compare(0, source.size(), source) != 0 || (path.size() > source.size() && path[source.size()] != '/')) {
        return std::nullopt;
    }
    return target + path.substr(source.size());
}

}  // namespace

void writeRenamedTar(const std::string& archive, const std::vector<KeptEntry>& plan, std::uint32_t index,
                     const std::wstring& newPath, engine::ISequentialOutStream& output, const RawReports& reports) {
    std::optional<std::uint64_t> tailAt;
    // The renamed entry's path as its bytes stand in the archive: the rest of the paths below
    // it keep theirs, whatever encoding they are in. Every header is read here, so a member
    // that cannot be read as the engine reads it is refused before anything is written.
    std::string source;
    {
        RawInput input(archive, kWhat);
        std::uint32_t position = 0;
        while (auto member = nextMember(input, tailAt)) {
            if (position++ == index) {
                source = bareBytes(member->path());
            }
            input.skip(blocksFor(member->dataSize) * kBlock);
        }
        if (source.empty() || position != plan.size()) {
            refuse("its members are not the entries the engine lists");
        }
    }
    const std::string target = arcbridge::platform::toUtf8(newPath);
    RawInput input(archive, kWhat);
    RawOutput out(output, reports);
    std::uint32_t position = 0;
    while (auto member = nextMember(input, tailAt)) {
        if (position >= plan.size()) {
            refuse("its members are not the entries the engine lists");
        }
        const bool renamed = plan[position++].newPath.has_value();
        std::optional<std::string> path = renamed ? renamedBytes(member->path(), source, target) : std::nullopt;
        if (renamed && !path) {
            refuse("its members are not the entries the engine lists");
        }
        std::optional<std::string> link;
        if (member->header[kType] == '1') {
            link = renamedBytes(member->linkPath(), source, target);
        }
        if (path || link) {
            writeChanged(out, *member, path, link);
        } else {
            writeUnchanged(out, *member);
        }
        copyData(input, out, member->dataSize);
        out.entryWritten(position - 1);
    }
    if (position != plan.size()) {
        refuse("its members are not the entries the engine lists");
    }
    // The end blocks and whatever follows them, as they are, copied in pieces.
    if (tailAt) {
        out.copy(input, *tailAt, input.size() - *tailAt);
    }
}

}  // namespace bit7z::compress
