// The engine's time unit: FILETIME counts 100 ns ticks since 1601-01-01.
#pragma once

#include "bit7z/engine/propvariant.hpp"

#include <cstdint>

namespace bit7z::engine {

constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;

// Ticks since 1970-01-01, negative before it.
constexpr std::int64_t unixTicksOf(FILETIME time) noexcept {
    constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.high) << 32) | time.low;
    return static_cast<std::int64_t>(ticks - kUnixEpoch);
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
