/*
 * Caps decoder memory by physical memory, with the full ceiling when the system gives no usable
 * figures.
 */
#include "bit7z/archive/memorylimit.hpp"

#include <unistd.h>

#include <algorithm>

namespace bit7z::archive {

std::uint64_t memoryUseLimit() noexcept {
    constexpr std::uint64_t kCeiling = std::uint64_t{4} << 30;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return kCeiling;
    }
    // With 4096-byte pages, 1048576 pages (4 GiB) give 2 GiB, and 2097152 pages or more give the
    // ceiling.
    return std::min(kCeiling, static_cast<std::uint64_t>(pages) / 2 * static_cast<std::uint64_t>(pageSize));
}

}  // namespace bit7z::archive
