// Extraction into memory: one item into a byte vector or a std::ostream, or every requested
// item into a map keyed by its reported path.
#pragma once

#include "bit7z/archive/extractcallback.hpp"
#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/linkdatastream.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/disk/hardlinks.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bit7z::archive {

class BufferTarget final : public ExtractTarget {
public:
    BufferTarget(engine::IInArchive& archive, buffer_t& output) noexcept : archive_(archive), output_(output) {}
    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;

private:
    engine::IInArchive& archive_;
    buffer_t& output_;
};

class StreamTarget final : public ExtractTarget {
public:
    explicit StreamTarget(std::ostream& output) noexcept : output_(output) {}
    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;

private:
    std::ostream& output_;
};

// The data of each listed item as a link target (LinkDataStream), in the order of the list.
class LinkTextTarget final : public ExtractTarget {
public:
    explicit LinkTextTarget(const std::vector<std::uint32_t>& indices) : indices_(indices), streams_(indices.size()) {}
    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;
    std::vector<std::string> texts() const;

private:
    const std::vector<std::uint32_t>& indices_;
    std::vector<engine::ComPtr<LinkDataStream>> streams_;
};

class MapTarget final : public ExtractTarget {
public:
    // count: the archive's number of entries, for the hard links' sources.
    MapTarget(engine::IInArchive& archive, const ListedProperties& listed, std::uint32_t count, item_map& output,
              std::wstring unnamed) noexcept
        : archive_(archive), listed_(listed), count_(count), output_(output), unnamed_(std::move(unnamed)) {}
    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;
    void finish() override;

private:
    // The entry's key in the map: its reported path.
    std::wstring keyOf(std::uint32_t index) const;

    engine::IInArchive& archive_;
    const ListedProperties& listed_;
    std::uint32_t count_;
    item_map& output_;
    std::wstring unnamed_;
    // Filled aside: the caller's map changes only when the whole run has succeeded.
    item_map filled_;
    // Read when the first hard link comes.
    std::optional<disk::HardLinkSources> links_;
    // The keys of hard links whose source comes after them, with that source.
    std::vector<std::pair<std::wstring, std::uint32_t>> hardLinks_;
};

}  // namespace bit7z::archive
