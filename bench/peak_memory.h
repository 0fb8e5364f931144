// The process's peak resident memory, as the kernel accounts it for getrusage.
#pragma once

#include <cstdint>
#include <sys/resource.h>

namespace bench {

inline std::uint64_t peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // Linux counts KiB
}

}  // namespace bench
