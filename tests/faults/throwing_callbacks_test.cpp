// Host callbacks that throw while the engine works: the exception must never unwind through
// the engine. It is caught at the engine boundary, the engine stops, and the exception is
// rethrown once the engine has returned; from there the operation treats it as any standard
// exception: the extraction into a folder reports it (-1 and its text), the extraction into a
// map lets it reach the caller.
#include "faults/faults_support.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

struct Thrower {
    const char* label;
    bool encrypted;
    void (*install)(Bit7zDelegate& facade);
    // The map extraction asks no password of the host: it fails with one report instead.
    bool askedByMap = true;
};

void PrintTo(const Thrower& thrower, std::ostream* os) { *os << thrower.label; }

[[noreturn]] void giveUp() { throw std::runtime_error("host gave up"); }

class ThrowingCallbacks : public ::testing::TestWithParam<Thrower> {};

TEST_P(ThrowingCallbacks, NeverUnwindThroughTheEngine) {
    fixtures::TempDir dir;
    std::vector<std::string> options{"-mx1"};
    if (GetParam().encrypted) {
        options.emplace_back("-pR1ght");
    }
    const fs::path archive = toolArchive(dir.path(), "in.7z", {{"a.bin", 400000}, {"b.bin", 400000}}, options);
    for (const bool toMap : {false, true}) {
        SCOPED_TRACE(toMap ? "map" : "folder");
        Host host;
        GetParam().install(host.facade);
        if (!toMap) {
            EXPECT_NO_THROW(host.facade.Extract(w(archive), w(dir / "out")));
            ASSERT_EQ(host.reports.size(), 1U) << host.summary();
            EXPECT_EQ(host.reports.front(), "-1:host gave up");
            continue;
        }
        std::map<std::wstring, std::vector<unsigned char>> entries;
        if (GetParam().askedByMap) {
            try {
                host.facade.Extract(w(archive), entries);
                ADD_FAILURE() << "the host's exception was lost";
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "host gave up");
            }
            EXPECT_EQ(host.summary(), "0 reports");
        } else {
            EXPECT_NO_THROW(host.facade.Extract(w(archive), entries));
            EXPECT_EQ(host.reports.size(), 1U) << host.summary();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ThrowingCallbacks,
    ::testing::Values(
        Thrower{"Progress", false,
                [](Bit7zDelegate& facade) { facade.SetProgressCallback([](double) -> bool { giveUp(); }); }},
        Thrower{"TotalSize", false,
                [](Bit7zDelegate& facade) { facade.SetTotalSizeCallback([](std::uint64_t) { giveUp(); }); }},
        Thrower{"FileNameCurOperator", false,
                [](Bit7zDelegate& facade) { facade.SetFileNameCurOperatorCallback([](std::wstring) { giveUp(); }); }},
        Thrower{"FilePassword", true,
                [](Bit7zDelegate& facade) {
                    facade.SetFilePasswordCallback([](bool, const std::wstring&) -> std::wstring { giveUp(); });
                },
                false}),
    [](const ::testing::TestParamInfo<Thrower>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace faults
