// The content of a one-stream archive (gzip, bzip2, xz, zstd, lzma, Z) as a stream that another
// handler reads as it would read a file, decoded as it is read, with no copy on disk.
//
// The engine's handlers of these formats hand their content out only through Extract, which
// pushes it into an output stream (xz alone offers IInArchiveGetStream, and only for streams
// cut into indexed blocks). A reader such as the tar handler pulls. So each pass over the
// content runs the outer handler's Extract on a worker thread of its own, which fills a
// bounded buffer that Read empties: memory stays at the buffer whatever the content's size.
//
// Seeks are only noted; Read then skips forward by decoding, and a position before what the
// pass has handed out starts a new pass from the archive's start. A reader that goes forward
// (the tar handler listing its headers, or extracting its entries in index order) so decodes
// the archive once per pass, and a pass outlives the read that started it: a later read at or
// after its place goes on with it.
//
// The outer stream's check (gzip's CRC, xz's check) is only known at its end. The verdict of
// the first pass that got there is kept, so a reader that stops early need not decode the
// rest again to learn it.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace bit7z::streams {

class DecodedStream final : public engine::ComObject<engine::IInStream> {
public:
    // The size a Seek from the end measures from: the handlers of these formats cannot tell
    // the content's size before it is decoded, and a reader must not stop short of it.
    static constexpr std::uint64_t kUnknownSize = std::uint64_t{1} << 62;

    // outer: the opened one-stream archive, whose item 0 is the content. It is used only by
    // the worker from now on, until stop().
    static engine::ComPtr<DecodedStream> create(engine::ComPtr<engine::IInArchive> outer);
    explicit DecodedStream(engine::ComPtr<engine::IInArchive> outer);
    ~DecodedStream() override;

    engine::HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) noexcept override;
    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override;

    // The archive's bytes that the current pass has decoded so far.
    std::uint64_t packedRead() const noexcept;
    // Decodes the rest of the current pass, so that the outer handler checks its stream to
    // the end (gzip's and xz's checksums), and gives its result: kResultOk, or the engine's
    // result for the damage it found. Without a pass running it starts none and gives
    // kResultOk.
    std::int32_t finish() noexcept;
    // The same verdict without decoding further when a pass has already reached the end.
    std::int32_t verdict() noexcept;
    // Ends the current pass, if any, and waits for its worker; the outer archive is then free
    // for its owner to use.
    void stop() noexcept;

    // How many passes the decoded streams of this process have started: each is one decoding
    // of an archive from its start.
    static std::uint64_t passesStarted() noexcept;

    // The buffer and outcome one pass shares with its worker (defined in the source).
    struct Channel;

private:
    engine::HRESULT startPass() noexcept;
    engine::HRESULT skip(std::uint64_t count) noexcept;
    // Notes the verdict once the current pass has handed out its last byte.
    void reachedEnd() noexcept;

    engine::ComPtr<engine::IInArchive> outer_;
    std::shared_ptr<Channel> channel_;
    std::thread worker_;
    // What the reader asked for, and what the current pass has handed out.
    std::uint64_t position_ = 0;
    std::uint64_t handedOut_ = 0;
    std::optional<std::int32_t> verdict_;
};

}  // namespace bit7z::streams
