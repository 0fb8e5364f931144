// The plain reads and writes of the edits that rewrite an archive's headers themselves (tar
// and zip renames): the old archive read by offset or in order, the new one written to the
// engine's output stream with progress and a stop.
#pragma once

#include "bit7z/engine/interfaces.hpp"
#include "platform/descriptor.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bit7z::compress {

class RawInput {
public:
    // what: how the refusals start ("Cannot rename in the tar"). Throws BitException.
    RawInput(const std::string& path, std::string what);

    std::uint64_t size() const noexcept { return size_; }
    // Exactly size bytes at offset; a refusal ("the archive is cut short") past the end.
    std::string readAt(std::uint64_t offset, std::size_t size) const;
    // The next size bytes in order; false at the end of the file when none are left, a
    // refusal for a part.
    bool read(char* data, std::size_t size);
    std::uint64_t position() const noexcept { return position_; }
    void skip(std::uint64_t size) { position_ += size; }

    [[noreturn]] void refuse(const std::string& reason) const;

private:
    arcbridge::platform::Descriptor fd_;
    std::string what_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// What a rewrite tells its caller: the bytes written so far, and each entry written (by its
// position in the plan). Either answers false to stop the rewrite.
struct RawReports {
    std::function<bool(std::uint64_t written)> progress;
    std::function<bool(std::uint32_t entry)> entry;
};

class RawOutput {
public:
    RawOutput(engine::ISequentialOutStream& stream, const RawReports& reports) : stream_(stream), reports_(reports) {}

    // Throws BitException when the stream fails, and "Operation aborted" when progress
    // answers false.
    void write(const char* data, std::size_t size);
    void write(const std::string& data) { write(data.data(), data.size()); }
    // size bytes of the input from offset, as they stand.
    void copy(const RawInput& input, std::uint64_t offset, std::uint64_t size);
    std::uint64_t written() const noexcept { return written_; }
    // Reports the entry written; "Operation aborted" when the report answers false.
    void entryWritten(std::uint32_t entry);

private:
    engine::ISequentialOutStream& stream_;
    const RawReports& reports_;
    std::uint64_t written_ = 0;
};

}  // namespace bit7z::compress
