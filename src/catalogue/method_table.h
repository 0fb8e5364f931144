// The storage methods of a catalogue's items, beside the entries: FileInfo records none. One
// small id per item index, and only once some item has a method, since a listing may hold
// millions of items; the method names, a handful per archive, are kept once each.
#pragma once

#include "ArchiveTraits.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace arcbridge::catalogue {

class MethodTable {
public:
    // The number of items the load will note, so that the table is made once at its size.
    void expect(std::uint32_t count) { expected_ = count; }
    // Records the method the archive names for the item at index (empty: none).
    void note(std::uint32_t index, const std::wstring& method);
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
    std::uint32_t lastId_ = 0;  // items of one block follow each other with one method
};

}  // namespace arcbridge::catalogue
