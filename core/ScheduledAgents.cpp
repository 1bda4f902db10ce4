/*
 * Turns the favourites that have a schedule into systemd user timers. Rebuild drives it: it reads
 * what the unit and script folders hold, collects the wanted scripts and timer lines from the App
 * instance, has PlanRebuild compare the two, and passes the plan to CarryOut. The path that
 * CarryOut returns goes to Tell, which keeps one flag between rebuilds so that a lasting fault
 * opens a single message box. The text functions keep no state: they form unit names, Exec words
 * and [Timer] lines.
 */
#include "core/ScheduledAgents.h"

#include "core/App.h"
#include "core/ScheduledAgentsDisk.h"
#include "core/ScheduledAgentsPlan.h"
#include "core/ScheduledTime.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/Localization.h"
#include "framework/SpecialFolder.h"
#include "framework/Text.h"
#include "framework/Thread.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Ends with a space because Tell appends the path and a full stop.
FW_LOCALIZED_TEXT(ScheduledAgents, NotSavedStr,
                  "The scheduled synchronisations could not be saved in ")

namespace ScheduledAgents {
namespace {

constexpr std::size_t kUnitNameMax = 255;
// The sizeof counts the closing NUL, hence the 1 taken off: 8 characters.
constexpr std::size_t kLongestSuffix = sizeof ".service" - 1;
constexpr char kHex[] = "0123456789abcdef";

// Writes four characters whatever the byte, 0x0A as \x0a; UnitBaseName counts on that width when
// it cuts a name.
void AppendHexEscape(std::string& text, unsigned char byte) {
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
}

// 64-bit FNV-1a, whose multiplication wraps by design. The result becomes part of unit names, so
// it has to be the same in every run, which std::hash does not promise.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// What the favourites with a schedule and stored folders ask for, in the favourites' order.
std::vector<Wanted> WantedByFavourites() {
    std::vector<Wanted> wanted;
    const App& app = App::Instance();
    for (int i = 0; i < app.FavouriteCount(); ++i) {
        const App::Favourite favourite = app.FavouriteAt(i);
        if (favourite.AutoSyncMode == 0)
            continue;
        // Units without a script would fail at every firing.
        std::string script = StandartMethods::ShScriptText(i);
        if (!script.empty())
            wanted.push_back(
                {favourite.Name, std::move(script),
                 TimerTriggers(favourite.AutoSyncMode, favourite.EveryHours, favourite.EveryDay)});
        fw::Yield();
    }
    return wanted;
}

// Rebuilds come at every edit: a fault is told once, and again only after a rebuild that did all
// it had to.
bool faultTold = false;

void Tell(const std::string& firstFailure) {
    if (firstFailure.empty()) {
        faultTold = false;
        return;
    }
    if (faultTold)
        return;
    // Set before the box opens, so a rebuild that fails while it is showing adds no second one.
    faultTold = true;
    fw::MsgBox(NotSavedStr() + firstFailure + ".");
}

} // namespace

std::string SystemdEscape(const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // "-" is not plain, since it stands for "/": "a/b" gives "a-b", but "a-b" gives "a\x2db".
        // A dot is escaped only in first place.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == ':' || byte == '_' ||
                           (byte == '.' && i > 0);
        if (byte == '/')
            escaped += '-';
        else if (plain)
            escaped += static_cast<char>(byte);
        else
            AppendHexEscape(escaped, byte);
    }
    return escaped;
}

std::string UnitBaseName(const std::string& favouriteName) {
    const std::size_t room = kUnitNameMax - kLongestSuffix - std::strlen(kUnitPrefix);
    std::string escaped = SystemdEscape(favouriteName);
    if (escaped.size() > room) {
        // Long names that begin alike still get units of their own. The escape of "/", which
        // SystemdEscape never writes, keeps a cut name apart from every name that is kept whole.
        char tail[21];
        std::snprintf(tail, sizeof tail, "\\x2f%016llx",
                      static_cast<unsigned long long>(Fnv1a(favouriteName)));
        // With the 18-character prefix, room is 229; the tail takes 20, so cut is 209. A backslash
        // at 207 begins an escape that ends past the cut, so the cut moves back to 207; one at 205
        // just fits and stays whole.
        std::size_t cut = room - std::strlen(tail);
        const std::size_t escape = escaped.rfind('\\', cut - 1);
        if (escape != std::string::npos && escape + 4 > cut)
            cut = escape;
        escaped = escaped.substr(0, cut) + tail;
    }
    return kUnitPrefix + escaped;
}

std::string ExecArgument(const std::string& text) {
    std::string word = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            word += '\\';
            word += c;
        } else if (c == '%' || c == '$') {
            // Doubled because systemd expands % specifiers and $ variables even inside quotes.
            word += c;
            word += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHexEscape(word, byte);
        } else {
            word += c;
        }
    }
    return word + "\"";
}

// "3-510" gives "Wed *-*-* 08:30:00"; a day outside 1 to 7 leaves the weekday out, which means
// every day.
std::string CalendarEvent(const std::string& everyDay) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const std::int64_t day = fw::ToInteger(fw::Val(fw::NthField(everyDay, "-", 1)));
    const ScheduledTime::TimeOfDay at = ScheduledTime::Of(everyDay);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:00", at.Hour, at.Minute);
    const std::string days = day >= 1 && day <= 7 ? std::string(kDays[day - 1]) + " " : "";
    return days + "*-*-* " + time;
}

std::string TimerTriggers(int autoSyncMode, int everyHours, const std::string& everyDay) {
    if (autoSyncMode == 1 && everyHours > 0) {
        // Widened before multiplying, as 600000 hours in seconds no longer fits an int.
        // OnActiveSec brings the first run, counted from the timer's start; OnUnitActiveSec alone
        // would have no earlier run to count from.
        const std::string seconds = std::to_string(static_cast<std::int64_t>(everyHours) * 3600);
        return "OnActiveSec=" + seconds + "s\nOnUnitActiveSec=" + seconds + "s\n";
    }
    if (autoSyncMode == 2)
        // A run missed while the machine was off or asleep runs once when it is back.
        return "OnCalendar=" + CalendarEvent(everyDay) + "\nPersistent=true\n";
    return "";
}

void Rebuild() {
    const fw::FolderItemPtr units = fw::SpecialFolder::LaunchAgents();
    const fw::FolderItemPtr program = App::ProgramFolder();
    if (!units || !program)
        return;
    const Folders folders{units->Path(), units->Child("timers.target.wants")->Path(),
                          program->Path(), program->Child("ShScripts")->Path()};
    const OnDisk onDisk = ReadOnDisk(folders);
    Tell(CarryOut(folders, PlanRebuild(WantedByFavourites(), onDisk)));
}

} // namespace ScheduledAgents
