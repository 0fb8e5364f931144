#include "bit7z/archive/memorytargets.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "bit7z/streams/stdoutstream.hpp"

#include <algorithm>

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

std::wstring MapTarget::keyOf(std::uint32_t index) const {
    std::wstring path = itemRawPath(archive_, index);
    return toReportedPath(path.empty() ? unnamed_ : std::move(path));
}

ComPtr<ISequentialOutStream> MapTarget::open(std::uint32_t index) {
    std::wstring key = keyOf(index);
    if (itemHardLinkTarget(archive_, listed_, index).empty()) {
        return bufferStream(filled_[std::move(key)], archive_, index);
    }
    // A hard link has no data of its own: it gets its source's as they are at this point of
    // the archive, or, for a source that comes later, once the run is done.
    if (!links_) {
        links_.emplace(archive_, listed_, count_);
    }
    buffer_t& bytes = filled_[key];
    bytes.clear();
    if (const std::optional<std::uint32_t> source = links_->sourceOf(index)) {
        if (*source > index) {
            hardLinks_.emplace_back(std::move(key), *source);
        } else if (const auto found = filled_.find(keyOf(*source));
                   found != filled_.end() && &found->second != &bytes) {
            bytes = found->second;
        }
    }
    return {};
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
    for (const auto& [key, source] : hardLinks_) {
        const auto found = filled_.find(keyOf(source));
        if (found != filled_.end() && found->first != key) {
            filled_[key] = found->second;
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
