#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What a rebuild of the scheduled favourites' units will change, decided from values alone: what
// the favourites ask for and what the folders hold.
namespace ScheduledAgents {

// What a favourite with a schedule asks for.
struct Wanted {
    std::string favouriteName;
    std::string script;   // the script's text
    std::string triggers; // the timer's [Timer] lines; "" for a schedule that never runs
};

// An entry of a folder as the rebuild found it.
struct FileOnDisk {
    std::optional<std::string> text; // none for what is no readable regular file, or was not read
    int mode = 0;                    // the permission bits, when there is a text
};

struct FolderOnDisk {
    std::string path;
    std::map<std::string, FileOnDisk> entries; // by name
};

struct OnDisk {
    FolderOnDisk units;   // the user's systemd units
    FolderOnDisk links;   // the timers that start with the user's session
    FolderOnDisk scripts; // the scheduled scripts
};

// An entry that no favourite asks for any more.
struct Removal {
    std::string path;
    std::string stopFirst; // the unit that systemd stops before it goes; "" for none
};

// One change to a favourite's files, and what it asks of systemd once it is made.
struct Step {
    enum class Kind { Write, SetMode, Link };
    enum class Then { Nothing, StartTimer, RestartTimer };

    Kind kind = Kind::Write;
    std::string path;
    std::string text;    // the text a Write gives the file; the file a Link points to
    int mode = 0;        // the permission bits a Write or SetMode gives the file
    bool reload = false; // systemd reads the file: it reloads its units before timers are started
    Then then = Then::Nothing;
};

// The changes to one favourite's files in their order, script, service, timer and link: each is
// made only once the ones before it are.
struct AgentPlan {
    std::string timer; // the unit name of the timer
    std::vector<Step> steps;
};

struct Plan {
    std::vector<Removal> removals;
    std::vector<AgentPlan> agents; // in unit name order, only those with something to change
};

// Whether the entry of a units folder is the program's.
bool HasUnitPrefix(const std::string& name);

// The plan that brings the folders in line with what the favourites ask for. A favourite of the
// same name further down the list replaces what an earlier one asked for. What is in line already
// is left as it is, so that a run under way of a favourite left as it was goes on.
Plan PlanRebuild(const std::vector<Wanted>& wanted, const OnDisk& onDisk);

} // namespace ScheduledAgents
