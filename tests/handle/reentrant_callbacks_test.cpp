// Host callbacks that change the facade while it calls them. Each callback, the first time it
// runs, replaces itself, resets the parameters and drops the last facade (destroys it, or
// assigns another over it); the operation must still end as it would have. Under
// AddressSanitizer these tests show any use of what the callback freed.
#include "interface/Bit7zDelegate.h"

#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

enum class Slot { Total, Progress, FileName, Exception, Password, FileNameEx, FileNameDoneEx };
enum class Drop { Destroy, Assign };
enum class Run { Extract, Extractex };

struct Case {
    const char* name;
    Slot slot;
    Run run;
    const char* archive;  // made by the fixture; "missing.7z" does not exist
    std::int32_t decision;  // the FileNameEx answer, for Extractex
    const char* filledFolder;  // where the entries end up; null when nothing is written
};

const Case kCases[] = {
    {"Total", Slot::Total, Run::Extract, "plain.7z", 3, "out"},
    {"Progress", Slot::Progress, Run::Extract, "plain.7z", 3, "out"},
    {"FileNameCurOperator", Slot::FileName, Run::Extract, "plain.7z", 3, "out"},
    {"Exception", Slot::Exception, Run::Extract, "missing.7z", 3, nullptr},
    {"FilePasswordInExtract", Slot::Password, Run::Extract, "locked.7z", 3, "out"},
    {"FilePasswordInExtractex", Slot::Password, Run::Extractex, "locked.7z", 3, "out"},
    {"FileNameEx", Slot::FileNameEx, Run::Extractex, "plain.7z", 3, "out"},
    {"FileNameDoneEx", Slot::FileNameDoneEx, Run::Extractex, "plain.7z", 1, "alt"},
};

const std::wstring kPassword = L"SECRET";

// A host that holds its only facade on the heap, so that a callback can let go of it.
class MeddlingHost {
public:
    // Each callback meddles, then goes on as it would; the exception callback still counts
    // afterwards through what it holds, as most hosts' callbacks would.
    MeddlingHost(const Case& c, Drop drop) : case_(c), drop_(drop) {
        facade->SetTotalSizeCallback([this](std::uint64_t) { meddle(Slot::Total); });
        facade->SetProgressCallback([this](double) { return meddle(Slot::Progress), true; });
        facade->SetFileNameCurOperatorCallback([this](std::wstring) { meddle(Slot::FileName); });
        facade->SetExceptionCallback([this](std::int32_t, const std::wstring&, std::wstring) {
            meddle(Slot::Exception);
            ++reports;
        });
        facade->SetFilePasswordCallback([this](bool, const std::wstring&) {
            meddle(Slot::Password);
            return kPassword;
        });
        facade->SetFileNameExCallback([this](ExtractItemData) { return meddle(Slot::FileNameEx), case_.decision; });
        facade->SetFileNameDoneExCallback([this](bool) { meddle(Slot::FileNameDoneEx); });
    }

    std::unique_ptr<Bit7zDelegate> facade =
        std::make_unique<Bit7zDelegate>(L"arcbridge-handle-tests", Bit7ZHandleType::HandleBit7z);
    int reports = 0;
    bool meddled = false;

private:
    void meddle(Slot slot) {
        if (slot != case_.slot || meddled) {
            return;
        }
        meddled = true;
        replace();
        facade->clearParam();
        if (drop_ == Drop::Destroy) {
            facade.reset();
        } else {
            *facade = Bit7zDelegate(L"arcbridge-handle-tests", Bit7ZHandleType::HandleBit7z);
        }
    }

    // The replacement answers as the host did, so the operation's outcome stays the same.
    void replace() {
        switch (case_.slot) {
        case Slot::Total: facade->SetTotalSizeCallback([](std::uint64_t) {}); break;
        case Slot::Progress: facade->SetProgressCallback([](double) { return true; }); break;
        case Slot::FileName: facade->SetFileNameCurOperatorCallback([](std::wstring) {}); break;
        case Slot::Exception:
            facade->SetExceptionCallback([](std::int32_t, const std::wstring&, std::wstring) {});
            break;
        case Slot::Password:
            facade->SetFilePasswordCallback([](bool, const std::wstring&) { return kPassword; });
            break;
        case Slot::FileNameEx:
            facade->SetFileNameExCallback([decision = case_.decision](ExtractItemData) { return decision; });
            break;
        case Slot::FileNameDoneEx: facade->SetFileNameDoneExCallback([](bool) {}); break;
        }
    }

    const Case& case_;
    Drop drop_;
};

class ReentrantCallbacks : public testing::TestWithParam<std::tuple<Case, Drop>> {
protected:
    ReentrantCallbacks() {
        fixtures::writeFile(dir / "src/a.txt", fixtures::textData(40000, 1));
        fixtures::writeFile(dir / "src/b.txt", fixtures::textData(30000, 2));
        const std::string a = (dir / "src/a.txt").string();
        const std::string b = (dir / "src/b.txt").string();
        EXPECT_EQ(fixtures::sevenZip({"a", (dir / "plain.7z").string(), a, b}).status, 0);
        EXPECT_EQ(fixtures::sevenZip({"a", "-pSECRET", "-mhe=on", (dir / "locked.7z").string(), a, b}).status, 0);
    }

    fixtures::TempDir dir;
};

TEST_P(ReentrantCallbacks, OperationEndsAsItWouldHave) {
    const auto& [c, drop] = GetParam();
    MeddlingHost host(c, drop);
    Bit7zDelegate* const facade = host.facade.get();
    const std::wstring archive = dir.wide(c.archive);
    if (c.run == Run::Extract) {
        facade->Extract(archive, dir.wide("out"));
    } else {
        facade->Extractex(archive, dir.wide("out"), dir.wide("alt"));
    }

    EXPECT_TRUE(host.meddled);
    if (c.filledFolder == nullptr) {
        EXPECT_EQ(host.reports, 1);
        EXPECT_FALSE(fs::exists(dir / "out"));
        return;
    }
    EXPECT_EQ(host.reports, 0);
    EXPECT_EQ(fixtures::snapshot(dir / c.filledFolder), fixtures::snapshot(dir / "src"));
}

INSTANTIATE_TEST_SUITE_P(EachCallback, ReentrantCallbacks,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(Drop::Destroy, Drop::Assign)),
                         [](const testing::TestParamInfo<std::tuple<Case, Drop>>& row) {
                             return std::string(std::get<0>(row.param).name) +
                                    (std::get<1>(row.param) == Drop::Destroy ? "Destroyed" : "AssignedOver");
                         });

// A reset from a callback is for the next operation: the running one keeps its progress range.
// The interactive extraction spans its batches with one range and tells no total.
TEST(ReentrantCallbacks, AResetDuringAnInteractiveExtractionLeavesItsProgressAlone) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "src/a.txt", fixtures::textData(200000, 1));
    fixtures::writeFile(dir / "src/b.txt", fixtures::textData(100000, 2));
    ASSERT_EQ(fixtures::sevenZip(
                  {"a", (dir / "plain.7z").string(), (dir / "src/a.txt").string(), (dir / "src/b.txt").string()})
                  .status,
              0);
    Bit7zDelegate facade(L"arcbridge-handle-tests", Bit7ZHandleType::HandleBit7z);
    std::vector<double> fractions;
    int totals = 0;
    facade.SetTotalSizeCallback([&](std::uint64_t) { ++totals; });
    facade.SetProgressCallback([&](double fraction) { return fractions.push_back(fraction), true; });
    // Entries to the other folder first, then the main one: two batches.
    int asked = 0;
    facade.SetFileNameExCallback([&](ExtractItemData) {
        facade.clearParam();
        return asked++ == 0 ? 1 : 3;
    });
    facade.Extractex(dir.wide("plain.7z"), dir.wide("out"), dir.wide("alt"));

    EXPECT_EQ(fixtures::snapshot(dir / "alt").size() + fixtures::snapshot(dir / "out").size(), 2U);
    EXPECT_EQ(totals, 0);
    ASSERT_FALSE(fractions.empty());
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

}  // namespace
