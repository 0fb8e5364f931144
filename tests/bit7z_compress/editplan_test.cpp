// The plans of deletions and renamings, from the entries as the engine lists them.
#include "bit7z/bitexception.hpp"
#include "bit7z/compress/editplan.hpp"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

using bit7z::compress::KeptEntry;
using bit7z::compress::OldEntries;

// "dir/" is a folder entry; "imp" is a folder only implied by the path below it.
const OldEntries kEntries{{L"a.txt", L"dir/", L"dir/c.txt", L"dir/sub/d.txt", L"dir2/e.txt", L"imp/f.txt"},
                          {false, true, false, false, false, false}};

std::vector<std::uint32_t> keptIndices(const std::vector<KeptEntry>& plan) {
    std::vector<std::uint32_t> indices;
    for (const KeptEntry& entry : plan) {
        indices.push_back(entry.oldIndex);
    }
    return indices;
}

TEST(EditPlan, DeletionTakesAFolderWithWhatLiesBelowIt) {
    using Indices = std::vector<std::uint32_t>;
    EXPECT_EQ(keptIndices(planDeletion(kEntries, {1})), (Indices{0, 4, 5}));
    EXPECT_EQ(keptIndices(planDeletion(kEntries, {3, 0, 3})), (Indices{1, 2, 4, 5}));
    EXPECT_EQ(keptIndices(planDeletion(kEntries, {5, 4})), (Indices{0, 1, 2, 3}));
    EXPECT_THROW(planDeletion(kEntries, {}), bit7z::BitException);
    EXPECT_THROW(planDeletion(kEntries, {6}), bit7z::BitException);
}

// A path that stays, a folder that stays (implied ones too), or a path below a file that
// stays: each is taken.
TEST(EditPlan, RenamingOntoWhatIsTakenIsRefused) {
    for (const wchar_t* taken : {L"dir2/e.txt", L"dir", L"imp", L"dir2", L"a.txt/x", L"imp/f.txt/x"}) {
        SCOPED_TRACE(std::string(taken, taken + std::wcslen(taken)));
        EXPECT_THROW(planRenaming(kEntries, 2, taken), bit7z::BitException);
    }
    const auto plan = planRenaming(kEntries, 1, L"papers");
    ASSERT_EQ(plan.size(), kEntries.paths.size());
    EXPECT_EQ(plan[2].newPath, std::optional<std::wstring>(L"papers/c.txt"));
    EXPECT_EQ(plan[3].newPath, std::optional<std::wstring>(L"papers/sub/d.txt"));
    EXPECT_FALSE(plan[4].newPath.has_value());
    EXPECT_NO_THROW(planRenaming(kEntries, 0, L"imp/a.txt"));
    EXPECT_THROW(planRenaming(kEntries, 0, L"dir/sub"), bit7z::BitException);
    EXPECT_THROW(planRenaming(kEntries, 1, L"imp"), bit7z::BitException);
}

}  // namespace
