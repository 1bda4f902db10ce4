/*
 * Turns the scheduled favourites into systemd user units and shell scripts on disk and queues the
 * systemctl calls that make systemd follow. Rebuild first collects the wanted files in maps keyed
 * by file name, then compares them with the folders: it removes what is not wanted, writes what
 * differs, links new timers and at last queues reload, starts and restarts. The text helpers build
 * unit names, Exec words and timer lines from favourite data, escaping what systemd would read as
 * syntax. All systemctl calls share one queue, on which WaitForSystemd waits.
 */
#include "core/ScheduledAgents.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/FolderItem.h"
#include "framework/ProgramQueue.h"
#include "framework/SpecialFolder.h"
#include "framework/Text.h"
#include "framework/Thread.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace ScheduledAgents {
namespace {

constexpr std::size_t kUnitNameMax = 255;
// ".service" has 8 characters and ".timer" 6, so a base name that leaves room for the first fits
// both.
constexpr std::size_t kLongestSuffix = sizeof ".service" - 1;
constexpr std::size_t kFileNameMax = 255;
constexpr char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& text, unsigned char byte) {
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
}

// The 64-bit FNV-1a hash; the product wraps by design. The value ends up in unit file names, so it
// has to stay the same from launch to launch: another hash would rename the units of long-named
// favourites, and the next Rebuild would stop and replace them.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool HasUnitPrefix(const std::string& name) {
    return name.compare(0, std::strlen(kUnitPrefix), kUnitPrefix) == 0;
}

// The entries as they are now, read in one pass and in name order: deleting while counting would
// skip some.
std::vector<fw::FolderItemPtr> Items(const fw::FolderItemPtr& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder->Path(), error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<fw::FolderItemPtr> items;
    for (const std::string& name : names)
        if (fw::FolderItemPtr item = folder->Child(name))
            items.push_back(item);
    return items;
}

fw::ProgramQueue& SystemdCalls() {
    // One queue for the whole program keeps stop, reload and start in the order they were asked
    // for.
    static fw::ProgramQueue calls;
    return calls;
}

void Systemctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"systemctl", "--user"});
    SystemdCalls().Add(std::move(arguments));
}

// Removes the program's items of the folder that are not wanted any more; the units among them
// are stopped first, each once.
void RemoveUnwanted(const fw::FolderItemPtr& folder, const std::set<std::string>& wanted,
                    bool programItemsOnly, std::set<std::string>& stopped) {
    for (const fw::FolderItemPtr& item : Items(folder)) {
        const std::string name = item->Name();
        const bool unit = HasUnitPrefix(name);
        // With programItemsOnly, names without the prefix stay, because the folder also holds
        // units of others and timers.target.wants itself. Without it, every name that is not
        // wanted goes.
        if ((unit || !programItemsOnly) && wanted.count(name) == 0) {
            // The caller passes the same set for each folder, so a timer found both as a unit file
            // and as a link is stopped once.
            if (unit && stopped.insert(name).second)
                Systemctl({"stop", name});
            item->Delete();
        }
        fw::Yield();
    }
}

std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& entry : files)
        names.insert(entry.first);
    return names;
}

// Writes the file only when its text differs; true when it was written.
bool WriteWhenChanged(const fw::FolderItemPtr& file, const std::string& text) {
    std::string current;
    if (fw::ReadWholeFile(file->Path(), current) && current == text)
        return false;
    fw::AtomicWriteFile(file->Path(), text);
    return true;
}

// The timer's link in timers.target.wants, made when it is missing or names another file.
void LinkTimer(const fw::FolderItemPtr& timer, const fw::FolderItemPtr& link) {
    std::error_code error;
    if (std::filesystem::is_symlink(link->Path(), error) &&
        std::filesystem::read_symlink(link->Path(), error) == timer->Path())
        return;
    // create_symlink fails on a name that is taken, so the old entry goes first; remove takes away
    // the link itself, not the file it points to.
    std::filesystem::remove(link->Path(), error);
    std::filesystem::create_symlink(timer->Path(), link->Path(), error);
}

// The favourite's name never acts as a path: a name that is no single file name gives way to
// the unit's.
fw::FolderItemPtr ScriptFile(const fw::FolderItemPtr& scripts, const std::string& favouriteName,
                             const std::string& unitBase) {
    // The limit counts the suffix: a name of 252 bytes gives 255 and may be used, one of 253 falls
    // back to the unit's name. That one has at most 247 bytes, 250 with ".sh", and contains no
    // slash.
    const std::string fileName = favouriteName + ".sh";
    fw::FolderItemPtr script = fileName.size() <= kFileNameMax ? scripts->Child(fileName) : nullptr;
    return script ? script : scripts->Child(unitBase + ".sh");
}

// Description takes the text as it stands but for specifiers; the closing quote keeps a final
// backslash from joining the next line to it.
std::string DescriptionLine(const std::string& favouriteName) {
    std::string line = "Description=Quillonbarrow \"";
    for (char c : fw::ValidUtf8(favouriteName)) {
        const auto byte = static_cast<unsigned char>(c);
        // A line break in the name would end the line and let the rest be read as a directive, so
        // control characters become spaces: "50%", a line break and "x" give "50%% x".
        if (c == '%')
            line += "%%";
        else if (byte < 0x20 || byte == 0x7F)
            line += ' ';
        else
            line += c;
    }
    return line + "\"\n";
}

// The service has no [Install] section, since its timer is what starts it.
std::string ServiceText(const std::string& favouriteName, const fw::FolderItemPtr& script) {
    return "[Unit]\n" + DescriptionLine(favouriteName) +
           "\n[Service]\nType=oneshot\nExecStart=/bin/sh " + ExecArgument(script->Path()) + "\n";
}

// No Unit= line is needed: systemd lets a timer start the service of the same base name, so both
// names must come from one UnitBaseName. WantedBy takes effect through the link that LinkTimer
// makes.
std::string TimerText(const std::string& favouriteName, const std::string& triggers) {
    return "[Unit]\n" + DescriptionLine(favouriteName) + "\n[Timer]\n" + triggers +
           "\n[Install]\nWantedBy=timers.target\n";
}

} // namespace

// "a b-c/d" becomes "a\x20b\x2dc-d". A slash turns into a dash, so a real dash has to be escaped,
// or two different names could end in the same unit. A dot is escaped only at the start.
std::string SystemdEscape(const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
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

// The prefix has 18 characters, which leaves 255 - 8 - 18 = 229 for the escaped name. The hash is
// taken from the unescaped name, before anything is cut off.
std::string UnitBaseName(const std::string& favouriteName) {
    const std::size_t room = kUnitNameMax - kLongestSuffix - std::strlen(kUnitPrefix);
    std::string escaped = SystemdEscape(favouriteName);
    if (escaped.size() > room) {
        // Long names that begin alike still get units of their own.
        char tail[18];
        std::snprintf(tail, sizeof tail, "_%016llx",
                      static_cast<unsigned long long>(Fnv1a(favouriteName)));
        // The tail has 17 characters, so the cut falls at 212. An escape takes four characters:
        // one that starts at 209, 210 or 211 would be split, and the cut moves back to its start,
        // while one at 208 ends just in time and stays.
        std::size_t cut = room - std::strlen(tail);
        const std::size_t escape = escaped.rfind('\\', cut - 1);
        if (escape != std::string::npos && escape + 4 > cut)
            cut = escape;
        escaped = escaped.substr(0, cut) + tail;
    }
    return kUnitPrefix + escaped;
}

// systemd expands % specifiers and $ variables even inside quotes, so both are doubled: /a b/50%$x
// becomes "/a b/50%%$$x". Bytes from 0x80 up pass unchanged, which keeps UTF-8 paths whole.
std::string ExecArgument(const std::string& text) {
    std::string word = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            word += '\\';
            word += c;
        } else if (c == '%' || c == '$') {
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

std::string CalendarEvent(const std::string& everyDay) {
    static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const std::int64_t day = fw::ToInteger(fw::Val(fw::NthField(everyDay, "-", 1)));
    const std::int64_t minutes = fw::ToInteger(fw::Val(fw::NthField(everyDay, "-", 2)));
    // "3-510" gives hour 8 and minute 30, thus "Wed *-*-* 08:30:00". The clamps keep both fields
    // at two digits, within the buffer and valid for systemd: 1440 minutes give 23:00. A day
    // outside 1 to 7 adds no weekday, which means every day.
    const std::int64_t hour = std::clamp<std::int64_t>(minutes / 60, 0, 23);
    const std::int64_t minute = std::clamp<std::int64_t>(minutes % 60, 0, 59);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:00", static_cast<int>(hour),
                  static_cast<int>(minute));
    const std::string days = day >= 1 && day <= 7 ? std::string(kDays[day - 1]) + " " : "";
    return days + "*-*-* " + time;
}

std::string TimerTriggers(int autoSyncMode, int everyHours, const std::string& everyDay) {
    if (autoSyncMode == 1 && everyHours > 0) {
        // Widened before the multiplication, which would overflow an int from 596524 hours on. Six
        // hours give 21600s: OnActiveSec sets the first run after the timer starts,
        // OnUnitActiveSec the later ones, counted from the service's last start.
        const std::string seconds = std::to_string(static_cast<std::int64_t>(everyHours) * 3600);
        return "OnActiveSec=" + seconds + "s\nOnUnitActiveSec=" + seconds + "s\n";
    }
    if (autoSyncMode == 2)
        // A run missed while the machine was off or asleep runs once when it is back.
        return "OnCalendar=" + CalendarEvent(everyDay) + "\nPersistent=true\n";
    return "";
}

void Rebuild() {
    const fw::FolderItemPtr agents = fw::SpecialFolder::LaunchAgents();
    const fw::FolderItemPtr program = App::ProgramFolder();
    if (!agents || !program)
        return;
    const fw::FolderItemPtr wants = agents->Child("timers.target.wants");
    const fw::FolderItemPtr scripts = program->Child("ShScripts");
    fw::SpecialFolder::CreateFolderPath(wants);
    fw::SpecialFolder::CreateFolderPath(scripts);

    // What the favourites ask for, file by file. A favourite of the same name further down the
    // list replaces what an earlier one asked for.
    std::map<std::string, std::string> units;
    std::map<std::string, std::string> scriptTexts;
    std::set<std::string> timers;
    const App& app = App::Instance();
    for (int i = 0; i < app.FavouriteCount(); ++i) {
        const App::Favourite favourite = app.FavouriteAt(i);
        const int mode = favourite.AutoSyncMode;
        if (mode == 0)
            continue;
        const std::string& name = favourite.Name;
        const std::string base = UnitBaseName(name);
        const fw::FolderItemPtr script = ScriptFile(scripts, name, base);
        const std::string scriptText = StandartMethods::ShScriptText(i);
        // Units without a script would fail at every firing.
        if (scriptText.empty())
            continue;
        scriptTexts[script->Name()] = scriptText;
        units[base + ".service"] = ServiceText(name, script);
        const std::string timer = base + ".timer";
        const std::string triggers = TimerTriggers(mode, favourite.EveryHours, favourite.EveryDay);
        // systemd refuses a timer without a trigger.
        if (triggers.empty()) {
            // An earlier favourite of the same name may have left a timer here, which would run
            // this favourite's script on the other's schedule.
            units.erase(timer);
            timers.erase(timer);
        } else {
            units[timer] = TimerText(name, triggers);
            timers.insert(timer);
        }
        fw::Yield();
    }

    // Only what changed is touched: a run under way of a favourite left as it was goes on.
    std::set<std::string> stopped;
    // Removal comes before writing and reloading, so the stops are queued ahead of daemon-reload.
    // The links are checked against the timers alone, as services are not linked.
    RemoveUnwanted(agents, Names(units), true, stopped);
    RemoveUnwanted(wants, timers, true, stopped);
    RemoveUnwanted(scripts, Names(scriptTexts), false, stopped);
    bool reload = !stopped.empty();

    // Scripts come before the units that run them. A changed script needs no reload, because the
    // unit holds only its path.
    for (const auto& [name, text] : scriptTexts) {
        const fw::FolderItemPtr script = scripts->Child(name);
        if (WriteWhenChanged(script, text))
            fw::SetPermissions(script->Path(), 0700);
    }
    std::vector<std::string> restart;
    for (const auto& [name, text] : units) {
        const fw::FolderItemPtr unit = agents->Child(name);
        // Asked before the write, after which the file would be there in either case.
        const bool existed = unit->Exists();
        if (!WriteWhenChanged(unit, text))
            continue;
        reload = true;
        // A running timer keeps its old triggers until it is restarted. A changed service is not
        // restarted, as that would start a synchronisation at once; the reload is enough for its
        // next run.
        if (existed && timers.count(name) != 0)
            restart.push_back(name);
    }
    std::vector<std::string> start;
    for (const std::string& timer : timers) {
        const fw::FolderItemPtr link = wants->Child(timer);
        if (!link->Exists()) {
            LinkTimer(agents->Child(timer), link);
            if (std::find(restart.begin(), restart.end(), timer) == restart.end())
                start.push_back(timer);
        }
    }

    // systemd has to read the new files before a start or restart names them.
    if (reload)
        Systemctl({"daemon-reload"});
    for (const std::string& timer : start)
        Systemctl({"start", timer});
    for (const std::string& timer : restart)
        Systemctl({"restart", timer});
}

void WaitForSystemd() {
    SystemdCalls().WaitUntilDone();
}

} // namespace ScheduledAgents
