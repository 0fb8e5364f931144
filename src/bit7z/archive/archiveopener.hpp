// Opens an input stream with one handler of the engine, or, for Auto, with the first handler
// that accepts it in the order of formatCandidates. A first volume of a set whose further
// volumes the engine's Split handler names (xaa, xab ...; name.01, name.02 ...) is opened as
// the joined volumes, as the engine's own tool does. A handler that reads tarballs gets the tar
// that a one-stream archive holds in place of its one stream (tarball.hpp).
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "platform/secret_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bit7z::archive {

struct OpenedArchive {
    engine::ComPtr<engine::IInArchive> archive;
    std::uint8_t formatId = 0;
    // For an rpm package: the package, kept open while archive (its payload) reads from it;
    // for a tarball, the one-stream archive that the tar is decoded from.
    engine::ComPtr<engine::IInArchive> container;
    // For a tarball, the format of the one-stream archive the tar is decoded from; else 0.
    std::uint8_t tarballCompressionId = 0;
    // The path whose file name names the content, for an item that records no name: the
    // archive's path, or the payload's name beside it.
    std::wstring contentPath;
    // The password the engine asked for while opening (encrypted headers), if it asked.
    std::optional<arcbridge::platform::SecretText> password;
};

// path: the archive's path (its folder holds further volumes; its extension guides Auto);
// empty for an archive held in memory. joinedVolumes: the stream already joins name.001,
// name.002 ... Throws BitException when no handler opens the stream.
OpenedArchive openArchive(const BitAbstractArchiveHandler& handler, const BitInFormat& format,
                          const engine::ComPtr<engine::IInStream>& stream, const std::wstring& path,
                          bool joinedVolumes);

}  // namespace bit7z::archive
