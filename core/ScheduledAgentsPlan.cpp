/*
 * Compares what the favourites ask for with a snapshot of three folders and returns the difference
 * as a plan; nothing here touches the disk or calls systemd. PlanRebuild first reduces the
 * favourites to one per unit base name, then derives from those names the sets of entries to keep.
 * Whatever falls outside the sets becomes a removal, and each remaining favourite gets an ordered
 * list of steps. The texts must come out the same for the same input, since an entry is left alone
 * only when its stored text equals the generated one.
 */
#include "core/ScheduledAgentsPlan.h"

#include "core/ScheduledAgents.h"
#include "core/StandartMethods.h"
#include "framework/Text.h"

#include <cstring>
#include <set>

namespace ScheduledAgents {
namespace {

constexpr int kUnitPermissions = 0644;

// Description takes the text as it stands but for specifiers; the closing quote keeps a final
// backslash from joining the next line to it.
std::string DescriptionLine(const std::string& favouriteName) {
    std::string line = "Description=Quillonbarrow \"";
    for (char c : fw::ValidUtf8(favouriteName)) {
        // Bytes above 0x7F pass through, so accented letters survive. The % is doubled because
        // systemd expands specifiers in a description: "50% a" becomes "50%% a".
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

std::string ServiceText(const std::string& favouriteName, const std::string& script) {
    // The service names the script by its path only, so a changed script text leaves the service
    // file in line.
    return "[Unit]\n" + DescriptionLine(favouriteName) +
           "\n[Service]\nType=oneshot\nExecStart=/bin/sh " + ExecArgument(script) + "\n";
}

std::string TimerText(const std::string& favouriteName, const std::string& triggers) {
    return "[Unit]\n" + DescriptionLine(favouriteName) + "\n[Timer]\n" + triggers +
           "\n[Install]\nWantedBy=timers.target\n";
}

std::string PathIn(const FolderOnDisk& folder, const std::string& name) {
    return folder.path + "/" + name;
}

// Removes the entries of the folder that are not wanted; those of the units folders are the
// program's only when they have its prefix, and each unit is stopped first, once.
void RemoveUnwanted(const FolderOnDisk& folder, const std::set<std::string>& wanted,
                    bool unitsFolder, std::set<std::string>& stopped, Plan& plan) {
    for (const auto& [name, file] : folder.entries) {
        if (wanted.count(name) != 0 || (unitsFolder && !HasUnitPrefix(name)))
            continue;
        // The insert succeeds only the first time a name is seen, so a timer found in both the
        // units and the links folder carries its stop on the first removal alone.
        const bool stop = unitsFolder && stopped.insert(name).second;
        plan.removals.push_back({PathIn(folder, name), stop ? name : ""});
    }
}

// Gives the file the text and the permissions; false when its text is in line already.
bool PlanFile(const FolderOnDisk& folder, const std::string& name, const std::string& text,
              int mode, bool unit, AgentPlan& agent) {
    const auto found = folder.entries.find(name);
    // An entry without a text never equals the wanted one, so it is written anew like a missing
    // file.
    const bool inLine = found != folder.entries.end() && found->second.text == text;
    Step step;
    step.path = PathIn(folder, name);
    step.mode = mode;
    // With the right text, at most the permissions change; that step asks for no reload and does
    // not count as a rewrite.
    if (inLine) {
        if (found->second.mode != mode) {
            step.kind = Step::Kind::SetMode;
            agent.steps.push_back(step);
        }
        return false;
    }
    step.text = text;
    step.reload = unit;
    agent.steps.push_back(step);
    return true;
}

AgentPlan PlanAgent(const std::string& base, const Wanted& wanted, const OnDisk& onDisk) {
    AgentPlan agent;
    agent.timer = base + ".timer";
    const std::string script = base + ".sh";
    // The script comes first because the service runs it, and the service comes before the timer
    // that triggers it.
    PlanFile(onDisk.scripts, script, wanted.script, StandartMethods::kScriptPermissions, false,
             agent);
    PlanFile(onDisk.units, base + ".service",
             ServiceText(wanted.favouriteName, PathIn(onDisk.scripts, script)), kUnitPermissions,
             true, agent);
    // systemd refuses a timer without a trigger.
    if (wanted.triggers.empty())
        return agent;
    // Looked up in the snapshot, this tells a rewritten timer from a new one, which has nothing to
    // restart.
    const bool existed = onDisk.units.entries.count(agent.timer) != 0;
    const bool restarting =
        PlanFile(onDisk.units, agent.timer, TimerText(wanted.favouriteName, wanted.triggers),
                 kUnitPermissions, true, agent) &&
        existed;
    // PlanFile returns true only after adding a step, so the last step is the timer's own.
    if (restarting)
        agent.steps.back().then = Step::Then::RestartTimer;
    if (onDisk.links.entries.count(agent.timer) == 0) {
        Step link;
        link.kind = Step::Kind::Link;
        link.path = PathIn(onDisk.links, agent.timer);
        link.text = PathIn(onDisk.units, agent.timer);
        // A timer restarted by the step before needs no second start when its link is added.
        link.then = restarting ? Step::Then::Nothing : Step::Then::StartTimer;
        agent.steps.push_back(link);
    }
    return agent;
}

} // namespace

bool HasUnitPrefix(const std::string& name) {
    // A name shorter than the prefix compares as different, so it does not match.
    return name.compare(0, std::strlen(kUnitPrefix), kUnitPrefix) == 0;
}

Plan PlanRebuild(const std::vector<Wanted>& wanted, const OnDisk& onDisk) {
    // The map points into the caller's list, which outlives it, and its key order gives the plan
    // its order.
    std::map<std::string, const Wanted*> agents;
    for (const Wanted& agent : wanted)
        agents[UnitBaseName(agent.favouriteName)] = &agent;
    std::set<std::string> unitNames;
    std::set<std::string> timerNames;
    std::set<std::string> scriptNames;
    for (const auto& [base, agent] : agents) {
        unitNames.insert(base + ".service");
        // Without triggers the timer is not wanted, so an earlier timer and its link are removed
        // while the script and service stay.
        if (!agent->triggers.empty()) {
            unitNames.insert(base + ".timer");
            timerNames.insert(base + ".timer");
        }
        scriptNames.insert(base + ".sh");
    }

    Plan plan;
    // Shared by the three calls below, so that a unit is stopped once across folders.
    std::set<std::string> stopped;
    RemoveUnwanted(onDisk.units, unitNames, true, stopped, plan);
    RemoveUnwanted(onDisk.links, timerNames, true, stopped, plan);
    // The scripts folder holds the program's scripts only: whatever is not wanted goes.
    RemoveUnwanted(onDisk.scripts, scriptNames, false, stopped, plan);
    for (const auto& [base, agent] : agents) {
        AgentPlan changes = PlanAgent(base, *agent, onDisk);
        if (!changes.steps.empty())
            plan.agents.push_back(std::move(changes));
    }
    return plan;
}

} // namespace ScheduledAgents
