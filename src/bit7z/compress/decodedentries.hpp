// The entries of an archive decoded for a compression that writes them anew. They wait in an
// unnamed temporary file, so that the engine can read them in the order it chooses (it groups
// and sorts entries as it forms solid blocks, and may read one more than once) while each is
// decoded once, in the archive's order, and memory stays bounded whatever they hold.
#pragma once

#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace bit7z::streams {
class FileOutStream;
}

namespace bit7z::compress {

class DecodedEntries {
public:
    // Decodes every entry of the archive, through the callbacks of the handler that opened it.
    // Throws BitException when the temporary file cannot be made or written, and what the
    // extraction throws.
    explicit DecodedEntries(const BitInputArchive& archive);
    DecodedEntries(const DecodedEntries&) = delete;
    DecodedEntries& operator=(const DecodedEntries&) = delete;
    ~DecodedEntries();

    std::uint32_t count() const noexcept { return static_cast<std::uint32_t>(entries_.size()); }
    // The old entry's property; the size is that of the data decoded.
    engine::PropVariant property(std::uint32_t index, engine::PROPID propId) const;
    // The entry's data, read from the start.
    engine::ComPtr<engine::ISequentialInStream> open(std::uint32_t index) const;
    // "\"-separated, as the wrapper reports item paths.
    std::wstring reportedPath(std::uint32_t index) const;

    struct Range {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

private:
    const BitInputArchive& archive_;
    engine::ComPtr<streams::FileOutStream> spool_;
    std::vector<Range> entries_;
};

}  // namespace bit7z::compress
