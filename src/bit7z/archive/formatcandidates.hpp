// The order in which Auto tries the engine's handlers, as the engine's own tool decides it:
// handlers whose quick recogniser accepts the file's start, then those whose signature matches,
// then those that claim the file's extension, then every other handler that did not refuse. A handler that opens
// by extension only is tried only for its extensions.
#pragma once

#include "bit7z/engine/handlerregistry.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace bit7z::archive {

// head: the first bytes of the file; extension: lower case, without the dot. Joined volumes
// are already one stream, so the handler that joins them is left out.
std::vector<std::uint8_t> formatCandidates(const engine::HandlerRegistry& registry, const std::uint8_t* head,
                                           std::size_t size, std::wstring_view extension, bool joinedVolumes);

}  // namespace bit7z::archive
