#include "platform/random.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace platform = arcbridge::platform;

// Not a test of randomness, only that names are drawn afresh each time, of the length asked,
// from the alphabet asked and over all of it.
TEST(RandomName, DrawsFreshNamesOverTheWholeAlphabet) {
    std::set<std::string> seen;
    std::set<char> used;
    for (int i = 0; i < 256; ++i) {
        const std::string name = platform::randomName(8);
        ASSERT_EQ(name.size(), 8U);
        seen.insert(name);
        used.insert(name.begin(), name.end());
    }
    EXPECT_EQ(seen.size(), 256U);
    EXPECT_EQ(used.size(), platform::kNameAlphabet.size());
    EXPECT_EQ(std::string(platform::kNameAlphabet).find_first_of("./\\"), std::string::npos);
    const std::string binary = platform::randomName(64, "ab");
    EXPECT_EQ(binary.find_first_not_of("ab"), std::string::npos);
    EXPECT_NE(binary.find('a'), std::string::npos);
    EXPECT_NE(binary.find('b'), std::string::npos);
    EXPECT_EQ(platform::randomName(0), "");
}
