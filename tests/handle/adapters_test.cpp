// The adapters between the engine wrapper's reports and the host callbacks, driven the way the
// wrapper drives them, on a handle with every host callback recorded.
#include "handle/FileBit7zHandle.h"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "fixtures/recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>

namespace {

// The handle's state before one progress report, and the fraction the host must get. In a staged
// run, done counts from the start of the current stage, not of the whole run.
struct ProgressCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool staged;
    std::uint32_t stageIndex;
    std::uint64_t totalBytes;
    std::array<std::uint64_t, 3> stageTotals;
    std::uint64_t done;
    double expected;
};

class AdapterProgress : public testing::TestWithParam<ProgressCase> {};

// The fields are set directly instead of through OnTotal, so totals that no report could leave
// behind, such as zero, can be tried too.
TEST_P(AdapterProgress, GivesTheHostTheFractionOfTheRun) {
    const ProgressCase& c = GetParam();
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);
    handle.stagedProgress = c.staged;
    handle.stageIndex = c.stageIndex;
    handle.totalBytes = c.totalBytes;
    handle.stageTotals = c.stageTotals;

    EXPECT_TRUE(handle.OnProgress(c.done));

    ASSERT_EQ(recorder.fractions.size(), 1u);
    // Dividing 50 by a total of zero would give infinity; the handle must report the start of the
    // range instead, 0.0 plain or 0.2 staged.
    EXPECT_TRUE(std::isfinite(recorder.fractions[0]));
    EXPECT_DOUBLE_EQ(recorder.fractions[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdapterProgress,
    testing::Values(ProgressCase{"plain", false, 0, 200, {}, 50, 0.25},
                    ProgressCase{"plain_complete", false, 0, 200, {}, 200, 1.0},
                    ProgressCase{"plain_overrun_capped", false, 0, 200, {}, 900, 1.0},
                    ProgressCase{"plain_no_total_yet", false, 0, 0, {}, 50, 0.0},
                    ProgressCase{"staged_first", true, 0, 200, {100, 50, 0}, 50, 0.2 + 0.8 * 50 / 200},
                    ProgressCase{"staged_second", true, 1, 200, {100, 50, 0}, 25, 0.7},
                    ProgressCase{"staged_third", true, 2, 200, {100, 50, 0}, 40, 0.2 + 0.8 * 190 / 200},
                    ProgressCase{
                        "staged_beyond_stages_counts_as_last", true, 7, 200, {100, 50, 0}, 40, 0.2 + 0.8 * 190 / 200},
                    ProgressCase{"staged_overrun_capped", true, 2, 200, {100, 50, 0}, 500, 1.0},
                    ProgressCase{"staged_no_total_yet", true, 1, 0, {100, 50, 0}, 25, 0.2}),
    [](const testing::TestParamInfo<ProgressCase>& row) { return std::string(row.param.name); });

// Zero is raised to 1 before it is stored and announced, so the 5 bytes reported next divide by 1
// and are capped at 1.
TEST(Adapters, TotalOfZeroReachesTheHostAsOneAndBoundsLaterFractions) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);

    handle.OnTotal(0);
    handle.OnProgress(5);

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"total(1)", "progress(1)"}));
    EXPECT_EQ(handle.totalBytes, 1u);
}

// While stagedProgress is set, OnTotal writes to the slot of the current stage and leaves
// totalBytes alone. Zero becomes 1 here too, which is why slot 1 ends as 1 while the untouched
// slot 0 stays 0.
TEST(Adapters, StagedTotalsFillTheStageAndReachNoHost) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);
    handle.stagedProgress = true;
    handle.totalBytes = 200;

    handle.stageIndex = 1;
    handle.OnTotal(0);
    handle.stageIndex = 2;
    handle.OnTotal(70);
    handle.stageIndex = 3;  // outside the three stages: stored nowhere
    handle.OnTotal(90);

    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(handle.totalBytes, 200u);
    EXPECT_EQ(handle.stageTotals, (std::array<std::uint64_t, 3>{0, 1, 70}));
}

TEST(Adapters, ProgressAnswerIsKeptAndHandedBack) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);
    handle.OnTotal(10);

    recorder.progressAnswers = {false};
    EXPECT_FALSE(handle.OnProgress(1));
    EXPECT_FALSE(handle.continueFlag);
    // A refusal is not final for the handle: the next answer replaces the flag.
    EXPECT_TRUE(handle.OnProgress(2));
    EXPECT_TRUE(handle.continueFlag);

    // Without a Progress callback the handle answers alone, and always goes on.
    handle.SetProgressCallback({});
    // Set to false first, so that finding true afterwards proves the handle wrote it.
    handle.continueFlag = false;
    EXPECT_TRUE(handle.OnProgress(3));
    EXPECT_TRUE(handle.continueFlag);
    EXPECT_EQ(recorder.count("progress("), 2u);
}

TEST(Adapters, FileNamesReachTheHostWhenItListens) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    // With no callback installed the report must simply be dropped; an empty std::function would
    // throw if called.
    handle.OnFileName(L"unheard");
    recorder.installOn(handle);
    handle.OnFileName(L"dir/文件.txt");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"file(dir/文件.txt)"}));
}

// An empty answer is not kept, so the second request goes to the host again. The second answer is
// stored in extractPassword and serves the third request without a call, which leaves the last
// queued password unused.
TEST(Adapters, PasswordIsAskedUntilTheHostGivesOne) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);
    recorder.passwords = {L"", L"secret", L"never asked"};

    EXPECT_EQ(handle.OnPasswordRequest(true, L"a.7z"), L"");
    EXPECT_EQ(handle.OnPasswordRequest(true, L"a.7z"), L"secret");
    EXPECT_EQ(handle.OnPasswordRequest(false, L""), L"secret");

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"password(true,a.7z)", "password(true,a.7z)"}));
    EXPECT_EQ(handle.extractPassword, L"secret");
    EXPECT_TRUE(handle.passwordAsked);
}

// The callback is looked for before the stored password: without one the answer is empty even
// though extractPassword is filled, and the request is still noted.
TEST(Adapters, PasswordRequestWithoutCallbackIsEmptyButNoted) {
    FileBit7zHandle handle;
    handle.extractPassword = L"stored";
    EXPECT_EQ(handle.OnPasswordRequest(false, L""), L"");
    EXPECT_TRUE(handle.passwordAsked);
}

TEST(Adapters, ReportExceptionPassesCodeTextAndPath) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    handle.ReportException(std::runtime_error("silent"), -1, L"x");  // nobody listens yet
    recorder.installOn(handle);

    handle.ReportException(std::runtime_error("Cannot open: 無"), -1, L"/a/b.7z");
    handle.ReportException(std::runtime_error(""), 5, L"");
    handle.ReportException(std::runtime_error("bad \xff byte"), 0, L"");

    // A byte that is not UTF-8 reaches the host escaped, and comes back as the same byte.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"exception(-1,Cannot open: 無,/a/b.7z)", "exception(5,Unknown exception,)",
                                        "exception(0,bad \xFF byte,)"}));
}

// Known categories are translated to errno values through their default condition. A std::future
// error has no such translation here, so its raw value is passed on.
TEST(Adapters, ErrorNumberIsTheConditionForKnownCategoriesAndTheValueOtherwise) {
    auto number = [](std::error_code code) { return FileBit7zHandle::ErrorNumber(bit7z::BitException("x", code)); };

    EXPECT_EQ(number(bit7z::make_error_code(bit7z::BitError::NonEmptyOutputBuffer)), EEXIST);
    EXPECT_EQ(number(bit7z::makeHresultCode(static_cast<std::int32_t>(0x80004004u))), ECANCELED);
    EXPECT_EQ(number(std::error_code(ENOENT, std::system_category())), ENOENT);
    const std::error_code foreign = std::make_error_code(std::future_errc::no_state);
    EXPECT_EQ(number(foreign), foreign.value());
}

}  // namespace
