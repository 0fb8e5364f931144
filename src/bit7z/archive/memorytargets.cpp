#include "bit7z/archive/memorytargets.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/streams/bufferoutstream.hpp"
#include "bit7z/streams/stdoutstream.hpp"

namespace bit7z::archive {

using namespace engine;

namespace {

// The size the archive announces, when it is a sensible one to reserve.
void reserveFor(buffer_t& buffer, IInArchive& archive, std::uint32_t index) {
    constexpr std::uint64_t kMaxReserve = 1ull << 30;
    const std::uint64_t size = readProperty(archive, index, kpidSize).toUInt64();
    if (size > 0 && size <= kMaxReserve) {
        buffer.reserve(static_cast<std::size_t>(size));
    }
}

}  // namespace

ComPtr<ISequentialOutStream> BufferTarget::open(std::uint32_t index) {
    output_.clear();
    reserveFor(output_, archive_, index);
    return streams::BufferOutStream::create(output_);
}

ComPtr<ISequentialOutStream> StreamTarget::open(std::uint32_t /*index*/) { return streams::StdOutStream::create(output_); }

ComPtr<ISequentialOutStream> MapTarget::open(std::uint32_t index) {
    std::wstring path = itemRawPath(archive_, index);
    buffer_t& buffer = output_[toReportedPath(path.empty() ? unnamed_ : std::move(path))];
    buffer.clear();
    reserveFor(buffer, archive_, index);
    return streams::BufferOutStream::create(buffer);
}

}  // namespace bit7z::archive
