#pragma once

#include <string>

// The time of day a favourite scheduled at a time of day runs at: its EveryDay entry "D-M" as the
// timer runs it and the editor shows it.
namespace ScheduledTime {

inline constexpr int kLastHour = 23;
inline constexpr int kLastMinute = 59;

struct TimeOfDay {
    int Hour = 0;
    int Minute = 0;
};

// M minutes after midnight as hour M / 60 and minute M mod 60, each held within the day; an M
// that is no number counts as 0.
TimeOfDay Of(const std::string& everyDay);

} // namespace ScheduledTime
