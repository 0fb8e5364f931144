// Binding the engine with TZ unset pins the zone to ":/etc/localtime", which must not change
// a single converted time, and leaves a TZ that is set, even an empty one, as it was.
// Each listing runs in a forked child, which binds the engine there and nowhere else.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z_support.h"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

namespace {

namespace fs = fixtures::fs;

// Zip entries store DOS times, which are local times: winter, summer, and the last second of
// a year.
fs::path datedZip(const fixtures::TempDir& dir) {
    const fs::path zip = dir / "dated.zip";
    const auto made = fixtures::python("import sys, zipfile\n"
                                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                       "    for name, stamp in [('winter.txt', (2021, 1, 15, 8, 0, 0)),\n"
                                       "                        ('summer.txt', (2021, 7, 15, 12, 30, 10)),\n"
                                       "                        ('eve.txt', (1999, 12, 31, 23, 59, 58))]:\n"
                                       "        z.writestr(zipfile.ZipInfo(name, date_time=stamp), name)\n",
                                       {zip.string()});
    EXPECT_EQ(made.status, 0) << made.output;
    return zip;
}

// The tool prints each entry's local time. The engine turns a DOS time into UTC with the
// zone's offset of the present moment, as Windows does, whatever the entry's date; so does
// this, in the zone the process has before the binding.
std::int64_t utcTicks(const std::string& localText) {
    std::tm parts{};
    if (strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &parts) == nullptr) {
        return -1;
    }
    const std::time_t now = std::time(nullptr);
    std::tm present{};
    localtime_r(&now, &present);
    return (static_cast<std::int64_t>(timegm(&parts)) - present.tm_gmtoff) * 10'000'000;
}

struct ZoneListing {
    std::string tzAfterBinding;  // "(unset)" when unset
    std::string times;  // "path tool-ticks engine-ticks" lines
};

// In a child: sets TZ (or unsets it), reads the tool's listing, binds the engine, lists.
ZoneListing listInChild(const fs::path& zip, const std::optional<std::string>& tz) {
    const fixtures::ChildOutcome outcome = fixtures::inChild([&] {
        if (tz) {
            ::setenv("TZ", tz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        const std::vector<fixtures::ToolItem> tool = fixtures::toolListing(zip);
        const bit7z::Bit7zLibrary library;
        const char* after = std::getenv("TZ");
        std::ostringstream report;
        report << (after != nullptr ? after : "(unset)") << '\n';
        const bit7z::BitArchiveReader reader(library, fixtures::wide(zip.string()), bit7z::BitFormat::Auto);
        const std::vector<bit7z::BitArchiveItem> items = reader.items();
        for (std::size_t i = 0; i < items.size() && i < tool.size(); ++i) {
            report << fixtures::narrow(items[i].path()) << ' ' << utcTicks(tool[i].at("Modified")) << ' '
                   << items[i].lastWriteTime().time_since_epoch().count() << '\n';
        }
        return report.str();
    });
    EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
    const std::size_t newline = outcome.report.find('\n');
    if (newline == std::string::npos) {
        ADD_FAILURE() << outcome.report;
        return {};
    }
    return {outcome.report.substr(0, newline), outcome.report.substr(newline + 1)};
}

// Every line's tool time equals the engine's time; three entries.
void expectAgreement(const std::string& times, const std::string& label) {
    std::istringstream lines(times);
    std::string path;
    std::int64_t tool = 0;
    std::int64_t engine = 0;
    int count = 0;
    while (lines >> path >> tool >> engine) {
        EXPECT_EQ(engine, tool) << label << ": " << path;
        ++count;
    }
    EXPECT_EQ(count, 3) << label << ": " << times;
}

TEST(TimeZone, BindingWithTzUnsetPinsTheDefaultZoneAndChangesNoTime) {
    // The binding pins the zone once per process: a fresh run of this test alone, so that no
    // other test in this binary has bound the engine before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                // Its own scope: std::exit runs no destructors, and the folder must go.
                fixtures::TempDir dir;
                const fs::path zip = datedZip(dir);
                const ZoneListing unset = listInChild(zip, std::nullopt);
                const ZoneListing pinned = listInChild(zip, ":/etc/localtime");
                EXPECT_EQ(unset.tzAfterBinding, ":/etc/localtime");
                expectAgreement(unset.times, "TZ unset");
                EXPECT_EQ(unset.times, pinned.times);
            }
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(TimeZone, BindingLeavesASetTzAsItWas) {
    fixtures::TempDir dir;
    const fs::path zip = datedZip(dir);
    for (const std::string tz : {"UTC", "", "America/New_York", "Australia/Lord_Howe", ":/etc/localtime"}) {
        const ZoneListing listing = listInChild(zip, tz);
        EXPECT_EQ(listing.tzAfterBinding, tz);
        expectAgreement(listing.times, "TZ=" + tz);
    }
}

}  // namespace
