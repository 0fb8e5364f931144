#include "bit7z/compress/itemproperty.hpp"

#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/utf16.hpp"
#include "platform/utf8.h"

#include <grp.h>
#include <pwd.h>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace bit7z::compress {

namespace {

constexpr std::uint32_t kAttribReadOnly = 0x01;
constexpr std::uint32_t kAttribArchive = 0x20;

// The Windows attribute word with the POSIX mode in its high half, as the engine's own tool
// stores it on Linux; the engine takes file types (links, folders) from that mode.
std::uint32_t attributes(const InputItem& item) noexcept {
    std::uint32_t attributes = item.isFolder() ? engine::kAttribDirectory : kAttribArchive;
    if ((item.mode & S_IWUSR) == 0) {
        attributes |= kAttribReadOnly;
    }
    return attributes | engine::kAttribUnixExtension | (item.mode << 16);
}

// The engine's mark of a time given to the nanosecond: the precision in the first reserved word,
// the nanoseconds past the 100-ns tick in the second.
constexpr std::uint16_t kNanosecondPrecision = 16 + 9;

engine::PropVariant fullTime(engine::FILETIME time, std::uint16_t nanoseconds) {
    engine::PropVariant value(time);
    value.get()->reserved1 = kNanosecondPrecision;
    value.get()->reserved2 = nanoseconds;
    return value;
}

std::wstring nameOf(std::unordered_map<std::uint32_t, std::wstring>& names, std::uint32_t id, bool user) {
    if (const auto found = names.find(id); found != names.end()) {
        return found->second;
    }
    std::vector<char> buffer(16384);
    std::string name;
    if (user) {
        struct passwd entry {};
        struct passwd* result = nullptr;
        if (::getpwuid_r(id, &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
            name = result->pw_name;
        }
    } else {
        struct group entry {};
        struct group* result = nullptr;
        if (::getgrgid_r(id, &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
            name = result->gr_name;
        }
    }
    return names.emplace(id, arcbridge::platform::fromUtf8(name)).first->second;
}

}  // namespace

std::wstring OwnerNames::user(std::uint32_t uid) { return nameOf(users_, uid, true); }

std::wstring OwnerNames::group(std::uint32_t gid) { return nameOf(groups_, gid, false); }

engine::PropVariant itemProperty(const InputItem& item, engine::PROPID propId, OwnerNames* owners) {
    using engine::PropVariant;
    if (owners != nullptr) {
        switch (propId) {
        case engine::kpidUserId: return PropVariant(item.uid);
        case engine::kpidGroupId: return PropVariant(item.gid);
        case engine::kpidUser: {
            const std::wstring name = owners->user(item.uid);
            return name.empty() ? PropVariant() : PropVariant(engine::toUtf16(name));
        }
        case engine::kpidGroup: {
            const std::wstring name = owners->group(item.gid);
            return name.empty() ? PropVariant() : PropVariant(engine::toUtf16(name));
        }
        case engine::kpidHardLink:
            return item.hardLinkTarget.empty() ? PropVariant() : PropVariant(engine::toUtf16(item.hardLinkTarget));
        case engine::kpidMTime: return fullTime(item.modified, item.modifiedNs);
        case engine::kpidATime: return fullTime(item.accessed, item.accessedNs);
        case engine::kpidCTime: return fullTime(item.created, item.createdNs);
        default: break;
        }
    }
    switch (propId) {
    case engine::kpidPath: return PropVariant(engine::toUtf16(item.archivePath));
    case engine::kpidIsDir: return PropVariant(item.isFolder());
    // Some handlers (tar) refuse an entry without a size, a folder's included.
    case engine::kpidSize: return PropVariant(item.size);
    case engine::kpidAttrib: return PropVariant(attributes(item));
    case engine::kpidPosixAttrib: return PropVariant(item.mode);
    case engine::kpidMTime: return PropVariant(item.modified);
    case engine::kpidCTime: return PropVariant(item.created);
    case engine::kpidATime: return PropVariant(item.accessed);
    case engine::kpidIsAnti: return PropVariant(false);
    // Formats with link entries of their own (tar) take the target from here; the others
    // store the target as the entry's data, as the engine's own tool does.
    case engine::kpidSymLink:
        return item.kind == InputItem::Kind::Link ? PropVariant(engine::toUtf16(arcbridge::platform::fromUtf8(
                                                        std::string(item.linkTarget.begin(), item.linkTarget.end()))))
                                                  : PropVariant();
    default: return PropVariant();
    }
}

engine::PropVariant forWriter(engine::PropVariant value) {
    return value.isString() ? engine::PropVariant(engine::toUtf16(value.toStringView())) : std::move(value);
}

}  // namespace bit7z::compress
