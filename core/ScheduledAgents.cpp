#include "core/ScheduledAgents.h"

#include "core/App.h"
#include "core/ScheduledTime.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/Localization.h"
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

FW_LOCALIZED_TEXT(ScheduledAgents, NotSavedStr,
                  "The scheduled synchronisations could not be saved in ")

namespace ScheduledAgents {
namespace {

constexpr std::size_t kUnitNameMax = 255;
constexpr std::size_t kLongestSuffix = sizeof ".service" - 1;
constexpr int kUnitPermissions = 0644;
constexpr char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& text, unsigned char byte) {
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
}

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

// What a rebuild could not do; the first file or folder it could not make, write or remove
// names the fault.
class Failures {
public:
    bool Check(bool done, const fw::FolderItemPtr& item) {
        if (!done && first_.empty())
            first_ = item->Path();
        return done;
    }
    bool Any() const { return !first_.empty(); }
    const std::string& First() const { return first_; }

private:
    std::string first_;
};

// The entries as they are now, read in one pass and in name order: deleting while counting would
// skip some.
std::vector<fw::FolderItemPtr> Items(const fw::FolderItemPtr& folder) {
    std::vector<std::string> names;
    std::error_code error;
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
    static fw::ProgramQueue calls;
    return calls;
}

std::vector<std::string> Systemctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"systemctl", "--user"});
    return arguments;
}

// Removes the program's units of a units folder that are not wanted any more, each stopped
// first, and once.
void RemoveUnwantedUnits(const fw::FolderItemPtr& folder, const std::set<std::string>& wanted,
                         std::set<std::string>& stopped, Failures& failures) {
    for (const fw::FolderItemPtr& item : Items(folder)) {
        const std::string name = item->Name();
        if (HasUnitPrefix(name) && wanted.count(name) == 0) {
            if (stopped.insert(name).second)
                SystemdCalls().Add(Systemctl({"stop", name}));
            failures.Check(item->Delete(), item);
        }
        fw::Yield();
    }
}

// The scripts folder holds the program's scripts only: whatever is not wanted goes.
void RemoveUnwantedScripts(const fw::FolderItemPtr& folder, const std::set<std::string>& wanted,
                           Failures& failures) {
    for (const fw::FolderItemPtr& item : Items(folder)) {
        if (wanted.count(item->Name()) == 0)
            failures.Check(item->Delete(), item);
        fw::Yield();
    }
}

// Gives the file the text and the permissions; changed tells whether the text was written.
// False when the file could not be made so.
bool WriteFile(const fw::FolderItemPtr& file, const std::string& text, int mode, bool& changed,
               Failures& failures) {
    std::string current;
    changed = !fw::ReadWholeFile(file->Path(), current) || current != text;
    const bool done = changed ? fw::AtomicWriteFile(file->Path(), text, mode)
                              : fw::SetPermissions(file->Path(), mode);
    return failures.Check(done, file);
}

// The timer's link in timers.target.wants.
bool LinkTimer(const fw::FolderItemPtr& timer, const fw::FolderItemPtr& link) {
    std::error_code error;
    std::filesystem::create_symlink(timer->Path(), link->Path(), error);
    return !error;
}

// Description takes the text as it stands but for specifiers; the closing quote keeps a final
// backslash from joining the next line to it.
std::string DescriptionLine(const std::string& favouriteName) {
    std::string line = "Description=Quillonbarrow \"";
    for (char c : fw::ValidUtf8(favouriteName)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%')
            line += "%%";
        else if (byte < 0x20 || byte == 0x7F)
            line += ' ';
        else
            line += c;
    }
    return line + "\"\n";
}

std::string ServiceText(const std::string& favouriteName, const fw::FolderItemPtr& script) {
    return "[Unit]\n" + DescriptionLine(favouriteName) +
           "\n[Service]\nType=oneshot\nExecStart=/bin/sh " + ExecArgument(script->Path()) + "\n";
}

std::string TimerText(const std::string& favouriteName, const std::string& triggers) {
    return "[Unit]\n" + DescriptionLine(favouriteName) + "\n[Timer]\n" + triggers +
           "\n[Install]\nWantedBy=timers.target\n";
}

// The folder, made when it is missing, and the user's alone also when it was there before: no one
// else can put a script of theirs in place of one that a timer runs.
bool MakePrivateFolder(const fw::FolderItemPtr& folder, Failures& failures) {
    return failures.Check(fw::SpecialFolder::CreateFolderPath(folder) &&
                              fw::SetPermissions(folder->Path(), 0700),
                          folder);
}

// What one scheduled favourite asks for.
struct Agent {
    App::Favourite favourite;
    std::string script;

    std::string Triggers() const {
        return TimerTriggers(favourite.AutoSyncMode, favourite.EveryHours, favourite.EveryDay);
    }
};

// Rebuilds come at every edit: a fault is told once, and again only after a rebuild that did all
// it had to.
bool faultTold = false;

void Tell(const Failures& failures) {
    if (!failures.Any()) {
        faultTold = false;
        return;
    }
    if (faultTold)
        return;
    faultTold = true;
    fw::MsgBox(NotSavedStr() + failures.First() + ".");
}

} // namespace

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

std::string UnitBaseName(const std::string& favouriteName) {
    const std::size_t room = kUnitNameMax - kLongestSuffix - std::strlen(kUnitPrefix);
    std::string escaped = SystemdEscape(favouriteName);
    if (escaped.size() > room) {
        // Long names that begin alike still get units of their own. The escape of "/", which
        // SystemdEscape never writes, keeps a cut name apart from every name that is kept whole.
        char tail[21];
        std::snprintf(tail, sizeof tail, "\\x2f%016llx",
                      static_cast<unsigned long long>(Fnv1a(favouriteName)));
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
    const ScheduledTime::TimeOfDay at = ScheduledTime::Of(everyDay);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:00", at.Hour, at.Minute);
    const std::string days = day >= 1 && day <= 7 ? std::string(kDays[day - 1]) + " " : "";
    return days + "*-*-* " + time;
}

std::string TimerTriggers(int autoSyncMode, int everyHours, const std::string& everyDay) {
    if (autoSyncMode == 1 && everyHours > 0) {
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
    const fw::FolderItemPtr wants = units->Child("timers.target.wants");
    const fw::FolderItemPtr scripts = program->Child("ShScripts");
    Failures failures;
    const bool wantsMade = failures.Check(fw::SpecialFolder::CreateFolderPath(wants), wants);
    const bool scriptsMade =
        MakePrivateFolder(program, failures) && MakePrivateFolder(scripts, failures);

    // What the favourites ask for, by unit name. A favourite of the same name further down the
    // list replaces what an earlier one asked for.
    std::map<std::string, Agent> agents;
    const App& app = App::Instance();
    for (int i = 0; i < app.FavouriteCount(); ++i) {
        const App::Favourite favourite = app.FavouriteAt(i);
        if (favourite.AutoSyncMode == 0)
            continue;
        // Units without a script would fail at every firing.
        std::string script = StandartMethods::ShScriptText(i);
        if (!script.empty())
            agents[UnitBaseName(favourite.Name)] = {favourite, std::move(script)};
        fw::Yield();
    }
    std::set<std::string> unitNames;
    std::set<std::string> timerNames;
    std::set<std::string> scriptNames;
    for (const auto& [base, agent] : agents) {
        unitNames.insert(base + ".service");
        if (!agent.Triggers().empty()) {
            unitNames.insert(base + ".timer");
            timerNames.insert(base + ".timer");
        }
        scriptNames.insert(base + ".sh");
    }

    // Only what changed is touched: a run under way of a favourite left as it was goes on.
    std::set<std::string> stopped;
    RemoveUnwantedUnits(units, unitNames, stopped, failures);
    RemoveUnwantedUnits(wants, timerNames, stopped, failures);
    RemoveUnwantedScripts(scripts, scriptNames, failures);
    bool reload = !stopped.empty();

    // Each file of a favourite is written only once the one before it is: no unit names a
    // script that is not there, and no timer is started that is not on disk.
    std::vector<std::string> start;
    std::vector<std::string> restart;
    for (const auto& [base, agent] : agents) {
        const fw::FolderItemPtr script = scripts->Child(base + ".sh");
        bool changed = false;
        if (!scriptsMade ||
            !WriteFile(script, agent.script, StandartMethods::kScriptPermissions, changed,
                       failures) ||
            !WriteFile(units->Child(base + ".service"), ServiceText(agent.favourite.Name, script),
                       kUnitPermissions, changed, failures))
            continue;
        reload = reload || changed;
        const std::string triggers = agent.Triggers();
        // systemd refuses a timer without a trigger.
        if (triggers.empty())
            continue;
        const std::string timerName = base + ".timer";
        const fw::FolderItemPtr timer = units->Child(timerName);
        const bool existed = timer->Exists();
        if (!WriteFile(timer, TimerText(agent.favourite.Name, triggers), kUnitPermissions, changed,
                       failures))
            continue;
        reload = reload || changed;
        const bool restarting = changed && existed;
        if (restarting)
            restart.push_back(timerName);
        const fw::FolderItemPtr link = wants->Child(timerName);
        if (!link->Exists() && failures.Check(wantsMade && LinkTimer(timer, link), link) &&
            !restarting)
            start.push_back(timerName);
    }

    // A timer starts only once systemd has read its unit.
    std::vector<std::vector<std::string>> timerCalls;
    for (const std::string& timer : start)
        timerCalls.push_back(Systemctl({"start", timer}));
    for (const std::string& timer : restart)
        timerCalls.push_back(Systemctl({"restart", timer}));
    if (reload) {
        SystemdCalls().AddWithFollowers(Systemctl({"daemon-reload"}), std::move(timerCalls));
    } else {
        for (std::vector<std::string>& call : timerCalls)
            SystemdCalls().Add(std::move(call));
    }
    Tell(failures);
}

void WaitForSystemd() {
    SystemdCalls().WaitUntilDone();
}

} // namespace ScheduledAgents
