#include "fuzz/tar_builder.h"

#include <cstdio>
#include <cstring>

namespace fuzz {

namespace {

constexpr std::size_t kBlock = 512;

// Writes width - 1 digits and a zero byte: 0644 in width 8 gives 0000644.
void octal(char* field, std::size_t width, std::size_t value) {
    std::snprintf(field, width, "%0*zo", static_cast<int>(width - 1), value);
}

std::string header(std::string_view name, char type, std::size_t size) {
    std::string block(kBlock, '\0');
    std::memcpy(block.data(), name.data(), std::min<std::size_t>(name.size(), 99));
    octal(&block[100], 8, type == '5' ? 0755 : 0644);
    octal(&block[108], 8, 0);
    octal(&block[116], 8, 0);
    octal(&block[124], 12, size);
    octal(&block[136], 12, 0);
    block[156] = type;
    std::memcpy(&block[257],
                "ustar\0"
                "00",
                8);
    std::memset(&block[148], ' ', 8);
    std::size_t sum = 0;
    for (const char c : block) {
        sum += static_cast<unsigned char>(c);
    }
    std::snprintf(&block[148], 8, "%06zo", sum);
    return block;
}

void pad(std::string& archive) { archive.append((kBlock - archive.size() % kBlock) % kBlock, '\0'); }

// "<length> path=<name>\n", where the length counts itself.
std::string paxRecord(std::string_view name) {
    const std::string body = " path=" + std::string(name) + "\n";
    std::size_t length = body.size() + 1;
    // Digits can lengthen the record: name ab has a 9-byte body, so 10 fails and 11 fits.
    while (std::to_string(length).size() + body.size() != length) {
        ++length;
    }
    return std::to_string(length) + body;
}

}  // namespace

std::string tarWithName(std::string_view name, bool folder) {
    const std::string record = paxRecord(name);
    std::string archive = header("PaxHeader", 'x', record.size());
    archive += record;
    pad(archive);
    archive += header("placeholder", folder ? '5' : '0', folder ? 0 : 1);
    if (!folder) {
        archive += 'x';
        pad(archive);
    }
    archive.append(2 * kBlock, '\0');
    return archive;
}

}  // namespace fuzz
