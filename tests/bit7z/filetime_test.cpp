// The engine's times as counts since 1970: exact on both sides of the epoch and back to 1601,
// and the latest count, not a wrapped date, for a time the signed count cannot hold.
#include "bit7z/engine/filetime.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using bit7z::engine::FILETIME;
using bit7z::engine::unixTicksOf;

FILETIME fileTime(std::uint64_t ticks) {
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

TEST(FileTime, UnixTicksAtTheEdges) {
    constexpr std::uint64_t epoch = 116444736000000000ull;
    constexpr std::int64_t latest = std::numeric_limits<std::int64_t>::max();
    constexpr std::uint64_t seconds40 = (1ull << 40) * 10'000'000ull;  // a pax mtime of 2^40
    const struct {
        std::uint64_t ticks;
        std::int64_t expected;
    } cases[] = {
        {0, -static_cast<std::int64_t>(epoch)},  // 1601-01-01, the earliest FILETIME
        {epoch - 1, -1},
        {epoch, 0},
        {epoch + 1, 1},
        {epoch + 17'000'000'000'000'000ull, 17'000'000'000'000'000},  // 2023
        {epoch + static_cast<std::uint64_t>(latest), latest},
        {epoch + static_cast<std::uint64_t>(latest) + 1, latest},
        {epoch + seconds40, latest},
        {std::numeric_limits<std::uint64_t>::max(), latest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unixTicksOf(fileTime(c.ticks)), c.expected) << c.ticks;
    }
}

}  // namespace
