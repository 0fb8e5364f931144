// How much memory one decoder may ask the engine for: the smaller of 4 GiB and half the
// machine's memory, so that an archive declaring a huge dictionary fails instead of
// exhausting the machine.
#pragma once

#include <cstdint>

namespace bit7z::archive {

std::uint64_t memoryUseLimit() noexcept;

}  // namespace bit7z::archive
