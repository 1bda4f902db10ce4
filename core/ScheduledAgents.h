#pragma once

#include <string>

// The systemd user units that run the scheduled favourites while the program is not running:
// per scheduled favourite a script, a oneshot service that runs it and a timer that starts it.
namespace ScheduledAgents {

inline constexpr const char* kUnitPrefix = "com.quillonbarrow.";

// Brings the units and scripts of the program in line with the favourites that have a schedule
// and stored folders: removes those no favourite asks for, writes those whose text changed, and
// tells systemd of the changes. A favourite's files are written in order, script, service, timer
// and link, each only once the one before it is; a timer starts only after systemd has reloaded
// the units. systemctl runs away from the event loop, in the order asked, and only whether
// daemon-reload succeeded is read. A file that could not be written is told in a message box,
// once until a rebuild writes everything again.
void Rebuild();

// The start of that message; the path of the first file that could not be written follows.
std::string NotSavedStr();

// Waits until systemctl has been run for every change told so far.
void WaitForSystemd();

// The text as systemd-escape writes it.
std::string SystemdEscape(const std::string& text);

// The prefix and the escaped name: the name of the favourite's units and script without their
// suffix, short enough for every name made from it to be valid. Two names never share one.
std::string UnitBaseName(const std::string& favouriteName);

// One quoted word of an Exec line that systemd reads back as the text, unchanged.
std::string ExecArgument(const std::string& text);

// The OnCalendar value of an EveryDay text "D-M": day D (0 every day, 1 Monday to 7 Sunday) at
// M minutes after midnight.
std::string CalendarEvent(const std::string& everyDay);

// The [Timer] lines that trigger the schedule; "" for a schedule that never runs.
std::string TimerTriggers(int autoSyncMode, int everyHours, const std::string& everyDay);

} // namespace ScheduledAgents
