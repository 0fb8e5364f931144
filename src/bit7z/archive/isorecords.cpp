#include "bit7z/archive/isorecords.hpp"

#include <cstring>
#include <deque>
#include <optional>
#include <unordered_set>

namespace bit7z::archive {

namespace {

constexpr std::uint64_t kSector = 2048;
constexpr std::uint64_t kFirstDescriptor = 16;
constexpr int kMostDescriptors = 64;
// Past these the rest of the image is left out: far more than any real image holds.
constexpr std::size_t kMostRecords = 1 << 20;
constexpr std::uint64_t kMostFolderBytes = 64 << 20;
constexpr std::size_t kDeepest = 256;
constexpr int kMostContinuations = 16;
// A name longer than a file system takes is no name the engine's entries can match; the paths
// built in all are bounded too, since each file's path repeats its folders' names.
constexpr std::size_t kLongestName = 255;
constexpr std::uint64_t kMostPathBytes = 64 << 20;
constexpr std::size_t kRecordHeader = 33;
constexpr unsigned char kFolder = 0x02;
constexpr unsigned char kMoreExtents = 0x80;
// A Rock Ridge inode is told apart from an extent (which has 32 bits).
constexpr std::uint64_t kInodeTag = std::uint64_t{1} << 32;

std::uint32_t little32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

struct Tree {
    std::uint32_t extent = 0;
    std::uint32_t size = 0;
    bool joliet = false;
};

// The tree the engine lists: the first Joliet one, else the primary one.
std::optional<Tree> listedTree(const ImageReader& read) {
    std::optional<Tree> primary;
    unsigned char descriptor[kSector];
    for (int i = 0; i < kMostDescriptors; ++i) {
        if (!read((kFirstDescriptor + static_cast<std::uint64_t>(i)) * kSector, reinterpret_cast<char*>(descriptor),
                  kSector) ||
            std::memcmp(descriptor + 1, "CD001", 5) != 0 || descriptor[0] == 255) {
            break;
        }
        // Only images of 2048-byte blocks, the one size that writers use.
        if ((descriptor[0] != 1 && descriptor[0] != 2) || descriptor[128] != 0x00 || descriptor[129] != 0x08) {
            continue;
        }
        const unsigned char* root = descriptor + 156;
        const Tree tree{little32(root + 2) + root[1], little32(root + 10), descriptor[0] == 2};
        const bool joliet = descriptor[88] == '%' && descriptor[89] == '/' &&
                            (descriptor[90] == '@' || descriptor[90] == 'C' || descriptor[90] == 'E');
        if (tree.joliet && joliet) {
            return tree;
        }
        if (!tree.joliet && !primary) {
            primary = tree;
        }
    }
    return primary;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Joliet's UCS-2 (UTF-16 where writers put pairs), big-endian.
std::string fromJoliet(const unsigned char* bytes, std::size_t size) {
    std::string out;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        char32_t c = static_cast<char32_t>(bytes[at] << 8 | bytes[at + 1]);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < size) {
            const auto low = static_cast<char32_t>(bytes[at + 2] << 8 | bytes[at + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

// "NAME.EXT;1" as the engine lists it: without the version, and without the "." that a name
// without extension keeps.
std::string withoutVersion(std::string name) {
    if (const std::size_t semicolon = name.rfind(';'); semicolon != std::string::npos) {
        name.erase(semicolon);
    }
    if (name.size() > 1 && name.back() == '.') {
        name.pop_back();
    }
    return name;
}

// What a record's Rock Ridge entries say.
struct RockRidge {
    std::optional<std::string> name;
    std::optional<std::uint32_t> links;
    std::uint32_t inode = 0;
    bool tooLong = false;
};

// The System Use entries of a record, with the continuation areas they point to.
void readSystemUse(const ImageReader& read, std::string area, RockRidge& rockRidge) {
    for (int continuations = 0;;) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(area.data());
        std::optional<std::uint64_t> next;
        std::uint32_t nextSize = 0;
        for (std::size_t at = 0; at + 4 <= area.size();) {
            const std::size_t length = bytes[at + 2];
            if (length < 4 || at + length > area.size()) {
                break;
            }
            const unsigned char* entry = bytes + at;
            if (std::memcmp(entry, "NM", 2) == 0 && length >= 5 && (entry[4] & 0x06) == 0) {
                if (!rockRidge.name) {
                    rockRidge.name.emplace();
                }
                if (rockRidge.name->size() + (length - 5) > kLongestName) {
                    rockRidge.tooLong = true;
                    return;
                }
                rockRidge.name->append(reinterpret_cast<const char*>(entry + 5), length - 5);
            } else if (std::memcmp(entry, "PX", 2) == 0 && length >= 36) {
                rockRidge.links = little32(entry + 12);
                if (length >= 44) {
                    rockRidge.inode = little32(entry + 36);
                }
            } else if (std::memcmp(entry, "CE", 2) == 0 && length >= 28) {
                const std::uint32_t offset = little32(entry + 12);
                nextSize = little32(entry + 20);
                if (offset < kSector && nextSize <= kSector - offset) {
                    next = std::uint64_t{little32(entry + 4)} * kSector + offset;
                }
            } else if (std::memcmp(entry, "ST", 2) == 0) {
                break;
            }
            at += length;
        }
        if (!next || ++continuations > kMostContinuations) {
            return;
        }
        area.assign(nextSize, '\0');
        if (!read(*next, area.data(), area.size())) {
            return;
        }
    }
}

struct Folder {
    std::uint32_t extent;
    std::uint32_t size;
    std::string path;
    std::size_t depth;
};

}  // namespace

std::vector<IsoFile> readIsoFiles(const ImageReader& read) {
    std::vector<IsoFile> files;
    const std::optional<Tree> tree = listedTree(read);
    if (!tree) {
        return files;
    }
    std::deque<Folder> folders{{tree->extent, tree->size, {}, 0}};
    std::unordered_set<std::uint32_t> entered{tree->extent};
    std::uint64_t budget = kMostFolderBytes;
    std::uint64_t pathBytes = 0;
    std::size_t records = 0;
    // The bytes that Rock Ridge's SP entry (in the root's first record) says to skip in each
    // System Use area.
    std::size_t skip = 0;
    while (!folders.empty()) {
        const Folder folder = std::move(folders.front());
        folders.pop_front();
        if (folder.size > budget) {
            continue;
        }
        budget -= folder.size;
        std::string data(folder.size, '\0');
        if (!read(std::uint64_t{folder.extent} * kSector, data.data(), data.size())) {
            continue;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        bool moreExtents = false;
        for (std::size_t at = 0; at < data.size();) {
            const std::size_t length = bytes[at];
            // Records never cross a sector: a zero length pads to the next one.
            if (length == 0) {
                at = (at / kSector + 1) * kSector;
                continue;
            }
            if (length < kRecordHeader || at + length > data.size() || ++records > kMostRecords) {
                break;
            }
            const unsigned char* record = bytes + at;
            at += length;
            const std::size_t nameSize = record[32];
            if (kRecordHeader + nameSize > length) {
                continue;
            }
            const unsigned char* name = record + kRecordHeader;
            std::size_t systemUse = kRecordHeader + nameSize + (nameSize % 2 == 0 ? 1 : 0);
            const bool self = nameSize == 1 && (name[0] == 0 || name[0] == 1);
            if (self) {
                if (!tree->joliet && folder.depth == 0 && name[0] == 0 && systemUse + 7 <= length &&
                    std::memcmp(record + systemUse, "SP", 2) == 0) {
                    skip = record[systemUse + 6];
                }
                continue;
            }
            systemUse += tree->joliet ? 0 : skip;
            RockRidge rockRidge;
            if (!tree->joliet && systemUse < length) {
                readSystemUse(read, std::string(reinterpret_cast<const char*>(record + systemUse), length - systemUse),
                              rockRidge);
            }
            std::string own = tree->joliet ? withoutVersion(fromJoliet(name, nameSize))
                              : rockRidge.name
                                  ? *rockRidge.name
                                  : withoutVersion(std::string(reinterpret_cast<const char*>(name), nameSize));
            if (rockRidge.tooLong || own.empty() || own == "." || own == ".." || own.find('/') != std::string::npos) {
                continue;
            }
            std::string path = folder.path.empty() ? std::move(own) : folder.path + "/" + own;
            pathBytes += path.size();
            if (pathBytes > kMostPathBytes) {
                return {};
            }
            const std::uint32_t extent = little32(record + 2) + record[1];
            const std::uint32_t size = little32(record + 10);
            const unsigned char flags = record[25];
            if ((flags & kFolder) != 0) {
                if (folder.depth + 1 < kDeepest && entered.insert(extent).second) {
                    folders.push_back({extent, size, std::move(path), folder.depth + 1});
                }
                continue;
            }
            // The pieces of a file spread over several extents: each but the last is marked.
            const bool piece = (flags & kMoreExtents) != 0 || moreExtents;
            moreExtents = (flags & kMoreExtents) != 0;
            if (piece || size == 0 || (rockRidge.links && *rockRidge.links < 2)) {
                continue;
            }
            files.push_back({std::move(path), size, rockRidge.inode != 0 ? kInodeTag | rockRidge.inode : extent});
        }
        if (records > kMostRecords) {
            break;
        }
    }
    return files;
}

}  // namespace bit7z::archive
