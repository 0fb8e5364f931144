// The engine's time unit: FILETIME counts 100 ns ticks since 1601-01-01.
#pragma once

#include "bit7z/engine/propvariant.hpp"

#include <cstdint>
#include <limits>

namespace bit7z::engine {

constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;

// Ticks since 1970-01-01, negative before it. A FILETIME beyond what the signed count holds
// (after the year 30000) gives the latest count, never a wrapped date before 1970: the file
// system then clamps it to the latest time it takes, as it does for tar's.
constexpr std::int64_t unixTicksOf(FILETIME time) noexcept {
    constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.high) << 32) | time.low;
    if (ticks < kUnixEpoch) {
        return -static_cast<std::int64_t>(kUnixEpoch - ticks);
    }
    constexpr auto kLatest = std::numeric_limits<std::int64_t>::max();
    const std::uint64_t since = ticks - kUnixEpoch;
    return since > static_cast<std::uint64_t>(kLatest) ? kLatest : static_cast<std::int64_t>(since);
}

// The time given in seconds and nanoseconds since 1970-01-01; times before 1601 cannot be
// expressed and become 0.
constexpr FILETIME fileTimeOfUnix(std::int64_t seconds, std::int64_t nanoseconds) noexcept {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    const std::int64_t since1601 = seconds + kSecondsFrom1601To1970;
    if (since1601 < 0) {
        return {};
    }
    const std::uint64_t ticks = static_cast<std::uint64_t>(since1601) * kFileTimeTicksPerSecond +
                                static_cast<std::uint64_t>(nanoseconds) / 100u;
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

}  // namespace bit7z::engine
