// The properties of a new entry as the engine asks for them.
#pragma once

#include "bit7z/compress/inputitem.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace bit7z::compress {

// The names of owners and groups, each looked up once per compression.
class OwnerNames {
public:
    std::wstring user(std::uint32_t uid);
    std::wstring group(std::uint32_t gid);

private:
    std::unordered_map<std::uint32_t, std::wstring> users_;
    std::unordered_map<std::uint32_t, std::wstring> groups_;
};

// Empty for a property the entry does not have. With owners (the formats that keep them, tar):
// the owner and group by number and name, hard links, and times to the nanosecond.
engine::PropVariant itemProperty(const InputItem& item, engine::PROPID propId, OwnerNames* owners = nullptr);
// A property read from an opened archive (names decoded to whole characters) as the engine's
// writers take it: a text in UTF-16 units; any other value as it is.
engine::PropVariant forWriter(engine::PropVariant value);

}  // namespace bit7z::compress
