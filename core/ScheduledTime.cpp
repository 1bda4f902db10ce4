/*
 * Turns the minutes part of a stored schedule entry into an hour and a minute.
 */
#include "core/ScheduledTime.h"

#include "framework/Text.h"

#include <algorithm>
#include <cstdint>

namespace ScheduledTime {

TimeOfDay Of(const std::string& everyDay) {
    const std::int64_t minutes = fw::ToInteger(fw::Val(fw::NthField(everyDay, "-", 2)));
    TimeOfDay time;
    // 545 gives 9:05; 1500 gives hour 25, held to 23, and minute 0.
    time.Hour = static_cast<int>(std::clamp<std::int64_t>(minutes / 60, 0, kLastHour));
    time.Minute = static_cast<int>(std::clamp<std::int64_t>(minutes % 60, 0, kLastMinute));
    return time;
}

} // namespace ScheduledTime
