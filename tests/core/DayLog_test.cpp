#include "tests/core/CoreFixture.h"

#include "framework/Date.h"

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono;

class DayLogTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        fw::Clock::SetNowForTesting(std::nullopt);
        CoreFixture::TearDown();
    }
    static void SetClock(int year, unsigned month, unsigned day, int hour, int minute) {
        const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                             std::chrono::day{day}};
        fw::Clock::SetNowForTesting(date + hours{hour} + minutes{minute});
    }
    std::string LogPath(const std::string& date) const {
        return sandbox.State() + "/Quillonbarrow/" + date + ".log";
    }
};

TEST_F(DayLogTest, FirstRunOfTheDayCreatesAFileOfExactlyItsLines) {
    SetClock(2026, 3, 9, 10, 0);
    StandartMethods::ChargLog();
    EXPECT_EQ(StandartMethods::DayLog, "");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.State() + "/Quillonbarrow"));
    EXPECT_FALSE(std::filesystem::exists(LogPath("2026-03-09")));

    StandartMethods::DayLog += "\r\rStarted 10:00\rrsync says\r\nEnded\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "\r\rStarted 10:00\rrsync says\r\nEnded\r");
}

TEST_F(DayLogTest, ASecondLaunchExtendsTheFirstOnesText) {
    SetClock(2026, 3, 9, 10, 0);
    sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "first launch\r");
    StandartMethods::ChargLog();
    EXPECT_EQ(StandartMethods::DayLog, "first launch\r");
    StandartMethods::DayLog += "second launch\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "first launch\rsecond launch\r");
}

TEST_F(DayLogTest, RunsAfterMidnightGoToTheStartUpDay) {
    SetClock(2026, 12, 31, 23, 59);
    StandartMethods::ChargLog();
    SetClock(2027, 1, 1, 0, 30);
    StandartMethods::DayLog += "late run\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-12-31")), "late run\r");
    EXPECT_FALSE(std::filesystem::exists(LogPath("2027-01-01")));
}

TEST_F(DayLogTest, LinesAnotherWriterAppendedAreKept) {
    SetClock(2026, 3, 9, 10, 0);
    const std::string path = sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "a\r");
    StandartMethods::ChargLog();
    StandartMethods::DayLog += "program run 1\r";
    StandartMethods::SauvLog();

    sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log",
                  "a\rprogram run 1\rscheduled run\r");
    StandartMethods::DayLog += "program run 2\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(path), "a\rprogram run 1\rscheduled run\rprogram run 2\r");

    StandartMethods::DayLog += "program run 3\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(path), "a\rprogram run 1\rscheduled run\rprogram run 2\rprogram run 3\r")
        << "nothing is written twice";
}

TEST_F(DayLogTest, AFailedWriteKeepsTheTextForTheNextOne) {
    SetClock(2026, 3, 9, 10, 0);
    StandartMethods::ChargLog();
    // A folder in the file's place makes the write fail.
    std::filesystem::create_directories(LogPath("2026-03-09") + "/blocker");
    StandartMethods::DayLog += "run 1\r";
    StandartMethods::SauvLog();
    std::filesystem::remove_all(LogPath("2026-03-09"));
    StandartMethods::DayLog += "run 2\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "run 1\rrun 2\r");
}

} // namespace
