#include "platform/random.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>

namespace platform = arcbridge::platform;

// Not a test of randomness, only that the numbers are drawn each time and cover all 32 bits.
TEST(SecureRandom, DrawsFreshNumbersOverAllBits) {
    std::set<std::uint32_t> seen;
    std::uint32_t anySet = 0, anyClear = 0;
    for (int i = 0; i < 256; ++i) {
        std::uint32_t value = platform::secureRandom();
        seen.insert(value);
        anySet |= value;
        anyClear |= ~value;
    }
    EXPECT_GT(seen.size(), 250u);
    EXPECT_EQ(anySet, 0xFFFFFFFFu);
    EXPECT_EQ(anyClear, 0xFFFFFFFFu);
}
