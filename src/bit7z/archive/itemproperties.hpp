// Reading item properties from an opened engine archive, one property per call, only when a
// caller needs it.
#pragma once

#include "bit7z/engine/interfaces.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

namespace bit7z::archive {

// The item properties that the archive's handler lists. Some properties only some formats have
// (link targets, POSIX modes, access times) are asked for each item only where the handler
// lists them: a zip or 7z handler never holds a link target aside, and asking costs a call for
// every entry. A handler that lists nothing is taken to have everything.
class ListedProperties {
public:
    explicit ListedProperties(engine::IInArchive& archive);
    bool has(engine::PROPID propId) const noexcept { return all_ || (propId < listed_.size() && listed_[propId]); }

private:
    std::bitset<128> listed_;
    bool all_ = false;
};

// Throws BitException when the engine fails to answer.
engine::PropVariant readProperty(engine::IInArchive& archive, std::uint32_t index, engine::PROPID propId);
// The folder flag, or the folder attribute when the handler has no flag.
bool itemIsDir(engine::IInArchive& archive, std::uint32_t index);
// The path as the engine reports it ("/"-separated on Linux), or the name when there is no path.
std::wstring itemRawPath(engine::IInArchive& archive, std::uint32_t index);
// The same with "\" as separator, the form in which the wrapper reports paths.
std::wstring toReportedPath(std::wstring path);
// The modification time, when the archive stores one.
std::optional<engine::FILETIME> itemModificationTime(engine::IInArchive& archive, std::uint32_t index);
// The access time, when the archive stores one.
std::optional<engine::FILETIME> itemAccessTime(engine::IInArchive& archive, const ListedProperties& listed,
                                               std::uint32_t index);
// The stored POSIX mode word (type and permission bits): the POSIX attribute property, or the
// high half of the attributes when they carry the Unix extension (7z, zip and wim made on
// Linux). Nothing for archives made on Windows.
std::optional<std::uint32_t> itemPosixMode(engine::IInArchive& archive, const ListedProperties& listed,
                                           std::uint32_t index);
// Whether the entry is a symbolic link: a link target stored aside (tar, cpio, iso, ...) or
// the link type in the POSIX mode (7z, zip, wim: the target is then the entry's data).
bool itemIsSymLink(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t index);
// The link target stored aside from the data, UTF-8; empty when there is none.
std::string itemSymLinkTarget(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t index);
// The path of the entry that a hard-link entry names, as the archive stores it; empty for
// every other entry.
std::wstring itemHardLinkTarget(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t index);

}  // namespace bit7z::archive
