// The Rename numbering's one rule, which extraction's renames and the hosts' free folders share.
#include "platform/numbered_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NumberedName, TheNumberGoesBeforeTheExtension) {
    const struct {
        std::string name;
        unsigned number;
        std::string numbered;
    } cases[] = {
        {"a.txt", 1, "a (1).txt"},           {"archive.tar.gz", 2, "archive.tar (2).gz"}, {"photos", 1, "photos (1)"},
        {".bashrc", 3, ".bashrc (3)"},       {"trailing.", 1, "trailing (1)."},           {"", 1, " (1)"},
        {"naïve.txt", 12, "naïve (12).txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arcbridge::platform::numberedName(c.name, c.number), c.numbered) << c.name;
    }
}

}  // namespace
