// Where an entry goes when leading components are stripped, and hard links resolved by the
// places their stripped paths give.
#include "bit7z/disk/entryplace.hpp"
#include "bit7z/disk/hardlinks.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using bit7z::disk::entryPlace;
using bit7z::disk::HardLinkSources;
using bit7z::disk::LinkEntry;
using bit7z::disk::strippedPath;

// Components counted as GNU tar counts them for --strip-components, "." and ".." included.
TEST(EntryPlace, StripsLeadingComponentsAsTarCountsThem) {
    const struct {
        const wchar_t* path;
        std::uint32_t strip;
        const wchar_t* stripped;
        std::vector<std::string> place;
    } cases[] = {
        {L"a/b/c", 0, L"a/b/c", {"a", "b", "c"}},
        {L"a/b/c", 1, L"b/c", {"b", "c"}},
        {L"a/b/c", 2, L"c", {"c"}},
        {L"a/b/c", 3, L"", {}},
        {L"a/b/c", 4000000000U, L"", {}},
        {L"./a/b", 1, L"a/b", {"a", "b"}},
        {L"/a/b", 1, L"b", {"b"}},
        {L"a//b/", 1, L"b/", {"b"}},
        {L"a/", 1, L"", {}},
        {L"a\\b", 1, L"b", {"b"}},
        // What remains is placed by the safe rule: it never climbs.
        {L"a/../../etc/x", 1, L"../../etc/x", {"etc", "x"}},
        {L"a/b/..", 2, L"..", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.strip));
        EXPECT_EQ(std::wstring(strippedPath(each.path, each.strip)), each.stripped);
        EXPECT_EQ(entryPlace(each.path, each.strip), each.place);
    }
}

// A link's stored target is stripped as the entries are; an entry or a target stripped to
// nothing is never a source, so a link to one links to nothing.
TEST(EntryPlace, HardLinksMeetByTheirStrippedPlaces) {
    const struct {
        const char* what;
        std::vector<LinkEntry> entries;
        std::uint32_t strip;
        std::uint32_t link;
        std::optional<std::uint32_t> source;
    } cases[] = {
        {"the target stripped too", {{L"top/sub/h", L"", false}, {L"top/a", L"top/sub/h", false}}, 1, 1, 0},
        {"two entries of one stripped place: the last before the link",
         {{L"x/f", L"", false}, {L"y/f", L"", false}, {L"z/h", L"x/f", false}},
         1,
         2,
         1},
        {"a target stripped to nothing", {{L"c", L"", false}, {L"x/y", L"c", false}}, 1, 1, std::nullopt},
        {"a link stripped to nothing", {{L"t/a", L"", false}, {L"h", L"t/a", false}}, 1, 1, std::nullopt},
        {"cpio names of one file, the first stripped away",
         {{L"a", L"", false, {{7, 1}}}, {L"d/b", L"", false, {{7, 1}}}, {L"d/c", L"", false, {{7, 1}}}},
         1,
         2,
         1},
    };
    for (const auto& each : cases) {
        const HardLinkSources sources(each.entries, each.strip);
        EXPECT_EQ(sources.sourceOf(each.link), each.source) << each.what;
    }
}

}  // namespace
