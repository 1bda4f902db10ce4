/*
 * Checks that a date takes its moment from a clock the test can fix, or from a moment handed to
 * it, and breaks it into fields and text in the local time zone. The fixture starts each test in
 * UTC, and a test that needs another zone switches before it builds the date. The zone and the
 * fixed clock outlive a single test, so tear-down restores both.
 */
#include "framework/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace std::chrono;

// Sets TZ for one test and puts the previous zone back.
class DateTest : public testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        hadZone_ = zone != nullptr;
        // A string can't be assigned from the null that getenv gives for an unset TZ. hadZone_
        // keeps that case apart from a TZ that is set but empty, so tear-down knows whether to set
        // or unset it.
        if (zone)
            savedZone_ = zone;
        UseZone("UTC0");
    }
    void TearDown() override {
        fw::Clock::SetNowForTesting(std::nullopt);
        if (hadZone_)
            setenv("TZ", savedZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // tzset makes the C library take up the new TZ at once. The sign in a POSIX zone runs against
    // common usage: JST-9 is nine hours ahead of UTC.
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // A moment given in UTC.
    static system_clock::time_point Utc(int y, unsigned m, unsigned d, int h, int min, int s) {
        return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(DateTest, ANewDateIsTheFixedClock) {
    fw::Clock::SetNowForTesting(Utc(2024, 3, 9, 7, 5, 3));
    const fw::Date date;
    EXPECT_EQ(date.SQLDateTime(), "2024-03-09 07:05:03");
    EXPECT_EQ(date.SQLDate(), "2024-03-09");
    EXPECT_EQ(date.Year(), 2024);
    EXPECT_EQ(date.Month(), 3);
    EXPECT_EQ(date.Day(), 9);
    EXPECT_EQ(date.Hour(), 7);
    EXPECT_EQ(date.Minute(), 5);
    EXPECT_EQ(date.Second(), 3);
    // Days of the week run from Sunday as 1 to Saturday as 7.
    EXPECT_EQ(date.DayOfWeek(), 7) << "a Saturday";
}

TEST_F(DateTest, TheRealClockComesBack) {
    fw::Clock::SetNowForTesting(Utc(2001, 1, 1, 0, 0, 0));
    fw::Clock::SetNowForTesting(std::nullopt);
    EXPECT_GE(fw::Date().Year(), 2024);
}

TEST_F(DateTest, CrossingMidnightChangesTheDay) {
    const auto beforeMidnight = Utc(2023, 12, 31, 23, 59, 59);
    fw::Clock::SetNowForTesting(beforeMidnight);
    const fw::Date last;
    fw::Clock::SetNowForTesting(beforeMidnight + seconds{1});
    const fw::Date first;
    EXPECT_EQ(last.SQLDateTime(), "2023-12-31 23:59:59");
    EXPECT_EQ(last.DayOfWeek(), 1) << "a Sunday";
    EXPECT_EQ(first.SQLDateTime(), "2024-01-01 00:00:00");
    EXPECT_EQ(first.DayOfWeek(), 2) << "a Monday";
}

// 20:30 UTC plus nine hours is 05:30 on the next day, 1 March in a leap year; five hours back is
// 15:30 on the same day.
TEST_F(DateTest, FieldsAreInTheLocalZone) {
    const auto moment = Utc(2024, 2, 29, 20, 30, 0);
    UseZone("JST-9");
    const fw::Date tokyo(moment);
    EXPECT_EQ(tokyo.SQLDateTime(), "2024-03-01 05:30:00");
    EXPECT_EQ(tokyo.DayOfWeek(), 6) << "a Friday";
    UseZone("EST5");
    EXPECT_EQ(fw::Date(moment).SQLDateTime(), "2024-02-29 15:30:00");
}

TEST_F(DateTest, WholeSecondsAreFloored) {
    // This moment is -0.001 s from the epoch; rounding toward zero would give 1970-01-01 00:00:00.
    const fw::Date date(Utc(1969, 12, 31, 23, 59, 59) + milliseconds{999});
    EXPECT_EQ(date.SQLDateTime(), "1969-12-31 23:59:59");
    EXPECT_EQ(fw::Date(Utc(1901, 6, 5, 4, 3, 2)).SQLDateTime(), "1901-06-05 04:03:02");
}

TEST_F(DateTest, LongFormsNameTheLocalDayAndTime) {
    const auto moment = Utc(2024, 2, 29, 20, 30, 0);
    UseZone("JST-9");
    const fw::Date date(moment);
    const std::string longDate = date.LongDate();
    EXPECT_NE(longDate.find("2024"), std::string::npos) << longDate;
    EXPECT_NE(longDate.find('1'), std::string::npos) << longDate;
    EXPECT_EQ(longDate.find("29"), std::string::npos) << "the local day is the 1st: " << longDate;
    const std::string longTime = date.LongTime();
    EXPECT_NE(longTime.find("5:30:00"), std::string::npos) << longTime;
}

} // namespace
