#include "bit7z/archive/memorytargets.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "bit7z/streams/stdoutstream.hpp"

#include <algorithm>
#include <unordered_map>

namespace bit7z::archive {

using namespace engine;

namespace {

// The size the archive declares: a hint for the buffer, never a reservation by itself.
ComPtr<ISequentialOutStream> bufferStream(buffer_t& buffer, IInArchive& archive, std::uint32_t index) {
    buffer.clear();
    return streams::BufferOutStream::create(buffer, readProperty(archive, index, kpidSize).toUInt64());
}

}  // namespace

ComPtr<ISequentialOutStream> BufferTarget::open(std::uint32_t index) { return bufferStream(output_, archive_, index); }

ComPtr<ISequentialOutStream> StreamTarget::open(std::uint32_t /*index*/) {
    return streams::StdOutStream::create(output_);
}

ComPtr<ISequentialOutStream> MapTarget::open(std::uint32_t index) {
    std::wstring path = itemRawPath(archive_, index);
    std::wstring key = toReportedPath(path.empty() ? unnamed_ : std::move(path));
    if (const std::wstring named = itemHardLinkTarget(archive_, listed_, index); !named.empty()) {
        hardLinks_.emplace_back(key, disk::joinedPlace(safeComponents(named)));
    }
    return bufferStream(filled_[std::move(key)], archive_, index);
}

ComPtr<ISequentialOutStream> LinkTextTarget::open(std::uint32_t index) {
    const auto place = std::lower_bound(indices_.begin(), indices_.end(), index);
    if (place == indices_.end() || *place != index) {
        return {};
    }
    auto& stream = streams_[static_cast<std::size_t>(place - indices_.begin())];
    stream = makeComObject<LinkDataStream>();
    return stream;
}

std::vector<std::string> LinkTextTarget::texts() const {
    std::vector<std::string> texts;
    texts.reserve(streams_.size());
    for (const auto& stream : streams_) {
        texts.push_back(stream ? stream->text() : std::string());
    }
    return texts;
}

void MapTarget::finish() {
    if (!hardLinks_.empty()) {
        std::unordered_map<std::string, const buffer_t*> byPlace;
        for (const auto& [key, bytes] : filled_) {
            byPlace.emplace(disk::joinedPlace(safeComponents(key)), &bytes);
        }
        for (const auto& [key, named] : hardLinks_) {
            const auto found = byPlace.find(named);
            if (found != byPlace.end() && found->second != &filled_[key]) {
                filled_[key] = *found->second;
            }
        }
    }
    // Moved node by node: nothing is allocated, so the caller's map takes all or nothing.
    while (!filled_.empty()) {
        auto node = filled_.extract(filled_.begin());
        auto placed = output_.insert(std::move(node));
        if (!placed.inserted) {
            placed.position->second = std::move(placed.node.mapped());
        }
    }
}

}  // namespace bit7z::archive
