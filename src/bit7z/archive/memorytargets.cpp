#include "bit7z/archive/memorytargets.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "bit7z/streams/stdoutstream.hpp"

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

ComPtr<ISequentialOutStream> StreamTarget::open(std::uint32_t /*index*/) { return streams::StdOutStream::create(output_); }

ComPtr<ISequentialOutStream> MapTarget::open(std::uint32_t index) {
    std::wstring path = itemRawPath(archive_, index);
    return bufferStream(filled_[toReportedPath(path.empty() ? unnamed_ : std::move(path))], archive_, index);
}

void MapTarget::finish() {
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
