#pragma once

#include <string>

// The systemd user units that run the scheduled favourites while the program is not running:
// per scheduled favourite a script, a oneshot service that runs it and a timer that starts it.
namespace ScheduledAgents {

inline constexpr const char* kUnitPrefix = "com.quillonbarrow.";

// Brings the units and scripts of the program in line with the favourites that have a schedule
// and a script: removes those no favourite asks for, writes those whose text changed, and tells
// systemd of the changes. systemctl runs away from the event loop, in the order asked; nothing
// is reported and its answers are not read.
void Rebuild();

// Waits until systemctl has been run for every change told so far.
void WaitForSystemd();

// The text as systemd-escape writes it.
std::string SystemdEscape(const std::string& text);

// The prefix and the escaped name: the name of the favourite's units without their suffix, short
// enough for every unit name made from it to be valid.
std::string UnitBaseName(const std::string& favouriteName);

// One quoted word of an Exec line that systemd reads back as the text, unchanged.
std::string ExecArgument(const std::string& text);

// The OnCalendar value of an EveryDay text "D-M": day D (0 every day, 1 Monday to 7 Sunday) at
// M minutes after midnight.
std::string CalendarEvent(const std::string& everyDay);

// The [Timer] lines that trigger the schedule; "" for a schedule that never runs.
std::string TimerTriggers(int autoSyncMode, int everyHours, const std::string& everyDay);

} // namespace ScheduledAgents
