#include "bit7z/compress/itemproperty.hpp"

#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/utf16.hpp"
#include "platform/utf8.h"

#include <string>
#include <utility>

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

}  // namespace

engine::PropVariant itemProperty(const InputItem& item, engine::PROPID propId) {
    using engine::PropVariant;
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
