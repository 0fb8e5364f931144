#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

bit7z::time_type ticks(std::int64_t count) { return bit7z::time_type(bit7z::time_ticks(count)); }

// Ten million ticks make one second, and the rest is dropped toward zero on both sides:
// -19'999'999 gives -1, where rounding down would give -2.
TEST(TimetypeToTimet, TruncatesTicksTowardZero) {
    const struct {
        std::int64_t ticks, seconds;
    } cases[] = {
        {0, 0},
        {9'999'999, 0},
        {10'000'000, 1},
        {19'999'999, 1},
        {-1, 0},
        {-10'000'000, -1},
        {-10'000'001, -1},
        {-19'999'999, -1},
        {17'000'000'000'000'000, 1'700'000'000},
    };
    CFileManger catalogue(L"times");
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.TimetypeToTimet(ticks(c.ticks)), c.seconds) << c.ticks;
    }
}

// Runs with a fixed zone so that the local fields are known; the zone in effect before is
// put back afterwards.
class LocalTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // An unset TZ is kept apart from an empty one, because the two can select different zones.
        hadZone = zone != nullptr;
        if (hadZone) {
            // Copied, since the pointer from getenv may go stale once setenv changes the variable.
            savedZone = zone;
        }
    }
    void TearDown() override {
        if (hadZone) {
            setenv("TZ", savedZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library keeps the zone it last parsed; without tzset a row could be converted in
        // the zone of the row before.
        tzset();
    }

private:
    bool hadZone = false;
    std::string savedZone;
};

// Years count from 1900, months and year days from 0, weekdays from Sunday as 0. So second 0 in
// EST5, five hours behind UTC, is 19:00 on Wednesday 31 December 1969: 69, 11, 31, weekday 3, year
// day 364.
TEST_F(LocalTime, ConvertsSecondsToLocalFields) {
    const struct {
        const char* zone;
        std::int64_t seconds;
        int year, month, day, hour, minute, second, weekday, yearDay, dst;
    } cases[] = {
        {"UTC0", 0, 70, 0, 1, 0, 0, 0, 4, 0, 0},
        {"JST-9", 0, 70, 0, 1, 9, 0, 0, 4, 0, 0},
        {"EST5", 0, 69, 11, 31, 19, 0, 0, 3, 364, 0},
        // The -1 of a missing creation time is still a real instant here.
        {"UTC0", -1, 69, 11, 31, 23, 59, 59, 3, 364, 0},
        {"UTC0", 951'782'400, 100, 1, 29, 0, 0, 0, 2, 59, 0},  // 2000-02-29, a leap day
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1'719'835'200, 124, 6, 1, 14, 0, 0, 1, 182, 1},  // summer time
        {"UTC0", 32'503'680'000, 1100, 0, 1, 0, 0, 0, 3, 0, 0},  // 3000-01-01, past 32-bit times
    };
    CFileManger catalogue(L"times");
    for (const auto& c : cases) {
        useZone(c.zone);
        const std::tm fields = catalogue.getLastWriteTimeToTM(c.seconds);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
        EXPECT_EQ(fields.tm_year, c.year);
        EXPECT_EQ(fields.tm_mon, c.month);
        EXPECT_EQ(fields.tm_mday, c.day);
        EXPECT_EQ(fields.tm_hour, c.hour);
        EXPECT_EQ(fields.tm_min, c.minute);
        EXPECT_EQ(fields.tm_sec, c.second);
        EXPECT_EQ(fields.tm_wday, c.weekday);
        EXPECT_EQ(fields.tm_yday, c.yearDay);
        EXPECT_EQ(fields.tm_isdst, c.dst);
    }
}

// At both ends of the 64-bit range the year does not fit tm_year. A tm_mday of 0 occurs in no real
// date, so the record cannot be mistaken for one.
TEST_F(LocalTime, GivesAnAllZeroRecordForATimeTheConversionRejects) {
    useZone("UTC0");
    CFileManger catalogue(L"times");
    for (std::int64_t seconds : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        const std::tm fields = catalogue.getLastWriteTimeToTM(seconds);
        EXPECT_EQ(fields.tm_year, 0);
        EXPECT_EQ(fields.tm_mon, 0);
        EXPECT_EQ(fields.tm_mday, 0);
        EXPECT_EQ(fields.tm_hour, 0);
        EXPECT_EQ(fields.tm_min, 0);
        EXPECT_EQ(fields.tm_sec, 0);
        EXPECT_EQ(fields.tm_wday, 0);
        EXPECT_EQ(fields.tm_yday, 0);
        EXPECT_EQ(fields.tm_isdst, 0);
        EXPECT_EQ(fields.tm_zone, nullptr);
    }
}

TEST(GetFileMTime, ReadsTheModificationTimeOrGivesMinusOne) {
    fixtures::TempDir dir;
    const auto file = dir / "stamped é.txt";
    fixtures::writeFile(file, "x");
    const struct utimbuf stamp { 1'000'000'000, 1'234'567'890 };
    ASSERT_EQ(utime(file.c_str(), &stamp), 0);

    std::wstring path = dir.wide("stamped é.txt");
    const std::wstring before = path;
    EXPECT_EQ(CFileManger::getFileMTime(path), 1'234'567'890);
    EXPECT_EQ(path, before);

    std::wstring folder = dir.wide();
    struct stat status {};
    ASSERT_EQ(stat(dir.path().c_str(), &status), 0);
    EXPECT_EQ(CFileManger::getFileMTime(folder), status.st_mtime);

    std::wstring missing = dir.wide("missing.txt");
    EXPECT_EQ(CFileManger::getFileMTime(missing), -1);
    std::wstring empty;
    EXPECT_EQ(CFileManger::getFileMTime(empty), -1);
}

}  // namespace
