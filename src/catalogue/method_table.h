// The storage methods of a catalogue's items, beside the entries: FileInfo records none. One
// small id per item index, and only once some item has a method, since a listing may hold
// millions of items; the method names, a handful per archive, are kept once each.
#pragma once

#include "ArchiveTraits.h"
#include "bit7z/bitarchiveitem.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace arcbridge::catalogue {

class MethodTable {
public:
    // The number of items the load will note, so that the table is made once at its size.
    void expect(std::uint32_t count) { expected_ = count; }
    // The id of the method the archive names for item (0: none), read from the archive
    // unless item is in the block of the item read before, whose method it shares.
    std::uint32_t idOf(const bit7z::BitArchiveItem& item);
    // Records that id for the item at index.
    void note(std::uint32_t index, std::uint32_t id);
    // What was noted for index; empty for an index never noted.
    std::wstring at(std::uint32_t index) const;
    void clear();

    ArchiveTraits traits;

private:
    std::uint32_t nameId(const std::wstring& name);

    std::uint32_t expected_ = 0;
    std::vector<std::uint32_t> ids_;  // 0 for none, else names_[id - 1]
    std::vector<std::wstring> names_;
    std::unordered_map<std::wstring, std::uint32_t> nameIds_;
    // The last item read: items of one block follow each other with one method.
    std::uint32_t lastId_ = 0;
    std::optional<std::uint32_t> lastBlock_;
};

}  // namespace arcbridge::catalogue
