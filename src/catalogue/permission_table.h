// The modes and owners of a catalogue's items, beside the entries: FileInfo records none.
// Kept compact by item index, and only once some item has any of them, since a listing may
// hold millions of items; owner names, mostly one or two per archive, are kept once each.
#pragma once

#include "EntryPermissions.h"
#include "bit7z/bitarchiveitem.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace arcbridge::catalogue {

class PermissionTable {
public:
    // Records what the archive stores for the item at index. Items come in ascending order.
    void note(std::uint32_t index, const bit7z::BitArchiveItem::Ownership& ownership);
    // What was noted for index; every field empty for an index never noted.
    EntryPermissions at(std::uint32_t index) const;
    void clear();

private:
    enum Present : std::uint8_t { kMode = 1, kUid = 2, kGid = 4 };
    struct Record {
        std::uint32_t mode = 0;
        std::uint32_t uid = 0;
        std::uint32_t gid = 0;
        std::uint32_t user = 0;  // 0 for none, else names_[user - 1]
        std::uint32_t group = 0;
        std::uint8_t present = 0;
    };
    std::uint32_t nameId(const std::wstring& name);
    std::optional<std::wstring> nameOf(std::uint32_t id) const;

    std::vector<Record> records_;
    std::vector<std::wstring> names_;
    std::unordered_map<std::wstring, std::uint32_t> nameIds_;
};

}  // namespace arcbridge::catalogue
