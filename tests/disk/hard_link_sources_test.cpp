// The one hard-link resolver, driven by entry lists alone.
#include "bit7z/disk/hardlinks.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using bit7z::disk::HardLinkSources;
using bit7z::disk::LinkEntry;

struct Case {
    const char* what;
    std::vector<LinkEntry> entries;
    std::uint32_t link;
    std::optional<std::uint32_t> source;
};

TEST(HardLinkSources, NameTheLastEntryOfTheirPlaceBeforeThem) {
    const std::vector<Case> cases = {
        {"one file", {{L"a", L"", false}, {L"h", L"a", false}}, 1, 0},
        {"the second of two", {{L"a", L"", false}, {L"a", L"", false}, {L"h", L"a", false}}, 2, 1},
        {"the first, the second comes later", {{L"a", L"", false}, {L"h", L"a", false}, {L"a", L"", false}}, 1, 0},
        {"only later: the first after it", {{L"h", L"a", false}, {L"a", L"", false}, {L"a", L"", false}}, 0, 1},
        {"by place: separators and dots", {{L"d\\a", L"", false}, {L"h", L"./d/a", false}}, 1, 0},
        {"a link to a link: the data's entry", {{L"a", L"", false}, {L"h", L"a", false}, {L"h2", L"h", false}}, 2, 0},
        {"a symbolic link entry holds its place", {{L"s", L"", false}, {L"h", L"s", false}}, 1, 0},
        {"a folder holds none", {{L"a", L"", true}, {L"h", L"a", false}}, 1, std::nullopt},
        {"nothing of that name", {{L"a", L"", false}, {L"h", L"b", false}}, 1, std::nullopt},
        {"not a link", {{L"a", L"", false}, {L"h", L"a", false}}, 0, std::nullopt},
        // cpio: the names of one file share its inode and stream.
        {"a later name of a file: its first", {{L"a", L"", false, {{7, 1}}}, {L"b", L"", false, {{7, 1}}}}, 1, 0},
        {"the first name of a file: no link",
         {{L"a", L"", false, {{7, 1}}}, {L"b", L"", false, {{7, 1}}}},
         0,
         std::nullopt},
        {"another file", {{L"a", L"", false, {{7, 1}}}, {L"b", L"", false, {{8, 2}}}}, 1, std::nullopt},
        {"a link by path to a later name",
         {{L"a", L"", false, {{7, 1}}}, {L"b", L"", false, {{7, 1}}}, {L"h", L"b", false}},
         2,
         0},
    };
    for (const Case& each : cases) {
        const HardLinkSources sources(each.entries);
        EXPECT_EQ(sources.sourceOf(each.link), each.source) << each.what;
    }
}

}  // namespace
