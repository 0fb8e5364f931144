// The comment of a zip archive, read from its end-of-central-directory record: the engine cuts
// a comment at its first NUL byte, and zip comments are bytes that may hold one.
#pragma once

#include "bit7z/engine/interfaces.hpp"

#include <optional>
#include <string>

namespace bit7z::archive {

// The bytes of the comment of the record that ends the stream (a zip64 archive's included, whose
// classic record still holds the comment), read at most 64 KiB from the end; nothing when no
// such record is found or the stream cannot be read. The stream's position is left as it was.
std::optional<std::string> zipComment(engine::IInStream& stream);

}  // namespace bit7z::archive
