// Where a new archive goes. The engine writes through stream(); only after it succeeded does
// commit() make the archive visible where it belongs, so a failure or a stop leaves nothing
// half-written: destroying a target that was not committed removes what it wrote.
#pragma once

#include "bit7z/bitdefines.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace bit7z::streams {
class FileOutStream;
}

namespace bit7z::compress {

class OutputTarget {
public:
    OutputTarget() = default;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;
    virtual ~OutputTarget() = default;

    virtual engine::IOutStream* stream() const noexcept = 0;
    // Finishes the archive and puts it in place; throws BitException on failure.
    virtual void commit() = 0;
};

// Called with the path of the finished file before it takes its place; what it throws stops
// the commit and the file is removed.
using WrittenCheck = std::function<void(const std::string& written)>;

// A file, written beside the path and renamed over it (see tempfile.hpp for links and locks).
std::unique_ptr<OutputTarget> makeFileTarget(const std::string& path, WrittenCheck check = {});
// Volumes path.001, path.002 ... of volumeSize bytes each, the last one possibly shorter. They
// are written beside their names and renamed over them together; volumes of an older set past
// the new set's last are removed then.
std::unique_ptr<OutputTarget> makeVolumeTarget(const std::string& path, std::uint64_t volumeSize);
std::unique_ptr<OutputTarget> makeStreamTarget(std::ostream& output);
// An empty byte vector, filled only when the archive is complete.
std::unique_ptr<OutputTarget> makeBufferTarget(buffer_t& output);

// Writes out what is buffered, makes it durable and closes the file: S_OK or the first error.
engine::HRESULT finishFile(streams::FileOutStream& stream) noexcept;

}  // namespace bit7z::compress
