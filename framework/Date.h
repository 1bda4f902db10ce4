#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace fw {

// A local date and time; a new Date is the current time of the clock.
class Date {
public:
    Date();
    explicit Date(std::chrono::system_clock::time_point when);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int DayOfWeek() const { return dayOfWeek_; } // 1 = Sunday ... 7 = Saturday

    std::string LongDate() const; // the system locale's long date
    std::string LongTime() const; // the system locale's long time
    std::string SQLDate() const;  // YYYY-MM-DD
    std::string SQLDateTime() const;

private:
    std::chrono::system_clock::time_point when_;
    int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0, dayOfWeek_ = 0;
};

namespace Clock {
std::chrono::system_clock::time_point Now();
// Tests fix the clock; nullopt gives the real one back.
void SetNowForTesting(std::optional<std::chrono::system_clock::time_point> now);
} // namespace Clock

} // namespace fw
