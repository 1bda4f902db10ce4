/*
 * Checks PlanRebuild, which compares the scheduled favourites wanted with the unit, link and
 * script folders and returns the removals and steps that bring them in line. Nothing here touches
 * the disk or systemctl: the folders are plain values, and Applied carries out a plan on a copy of
 * them. Lines turns a plan into readable text so that its content and order can be compared
 * together. The table also plans a second time on the result, which must give nothing to do.
 */
#include "core/ScheduledAgentsPlan.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using ScheduledAgents::AgentPlan;
using ScheduledAgents::FileOnDisk;
using ScheduledAgents::FolderOnDisk;
using ScheduledAgents::OnDisk;
using ScheduledAgents::Plan;
using ScheduledAgents::PlanRebuild;
using ScheduledAgents::Step;
using ScheduledAgents::Wanted;

// The unit names that the plan gives to favourites called A and B: a common prefix followed by the
// favourite's name.
const std::string kA = "com.quillonbarrow.A";
const std::string kB = "com.quillonbarrow.B";
// Schedule text as the caller hands it over. It goes unchanged into the timer's [Timer] section,
// so it has to end with a newline.
const std::string kEveryTwoHours = "OnActiveSec=7200s\nOnUnitActiveSec=7200s\n";
const std::string kMondays = "OnCalendar=Mon *-*-* 01:15:00\nPersistent=true\n";

Wanted EveryTwoHours(const std::string& name) {
    return {name, "script of " + name, kEveryTwoHours};
}
Wanted Mondays(const std::string& name) {
    return {name, "script of " + name, kMondays};
}
// An empty schedule means that the favourite never runs by itself: it still gets a script and a
// service, but no timer or link.
Wanted Never(const std::string& name) {
    return {name, "script of " + name, ""};
}

// Units, links and scripts, in that order. The short paths reappear in the expected lines, as in
// "/u/", "/l/" and "/s/".
OnDisk NothingOnDisk() {
    return {{"/u", {}}, {"/l", {}}, {"/s", {}}};
}

std::string NameIn(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Returns a reference into the given disk, so that changes reach it. A path in neither the units
// nor the links folder is taken to be a script.
FolderOnDisk& FolderOf(OnDisk& disk, const std::string& path) {
    const std::string folder = path.substr(0, path.rfind('/'));
    return folder == disk.units.path   ? disk.units
           : folder == disk.links.path ? disk.links
                                       : disk.scripts;
}

// The folders as they are once every change of the plan is made.
OnDisk Applied(const Plan& plan, OnDisk disk) {
    for (const ScheduledAgents::Removal& removal : plan.removals)
        FolderOf(disk, removal.path).entries.erase(NameIn(removal.path));
    for (const AgentPlan& agent : plan.agents)
        for (const Step& step : agent.steps) {
            // Creates the entry when it is missing. A mode step keeps the text already there,
            // whereas a write sets both text and mode, and a link becomes an entry with default
            // values.
            FileOnDisk& file = FolderOf(disk, step.path).entries[NameIn(step.path)];
            if (step.kind == Step::Kind::Write)
                file = {step.text, step.mode};
            else if (step.kind == Step::Kind::SetMode)
                file.mode = step.mode;
            else
                file = {};
        }
    return disk;
}

// The plan, one change or systemctl call a line, in the order they are made.
std::vector<std::string> Lines(const Plan& plan) {
    std::vector<std::string> lines;
    for (const ScheduledAgents::Removal& removal : plan.removals) {
        if (!removal.stopFirst.empty())
            lines.push_back("stop " + removal.stopFirst);
        lines.push_back("remove " + removal.path);
    }
    static const std::map<Step::Kind, std::string> kWords = {
        {Step::Kind::Write, "write "}, {Step::Kind::SetMode, "mode "}, {Step::Kind::Link, "link "}};
    for (const AgentPlan& agent : plan.agents)
        for (const Step& step : agent.steps) {
            lines.push_back(kWords.at(step.kind) + step.path + (step.reload ? " +reload" : ""));
            if (step.then == Step::Then::StartTimer)
                lines.push_back("start " + agent.timer);
            else if (step.then == Step::Then::RestartTimer)
                lines.push_back("restart " + agent.timer);
        }
    return lines;
}

// What the plan writes, by path.
std::map<std::string, std::string> Written(const Plan& plan) {
    std::map<std::string, std::string> written;
    for (const AgentPlan& agent : plan.agents)
        for (const Step& step : agent.steps)
            if (step.kind == Step::Kind::Write)
                written[step.path] = step.text;
    return written;
}

TEST(ScheduledAgentsPlan, ChangesOnlyWhatTheFavouritesNowAskForDifferently) {
    // "before" is planned and applied to empty folders to get a consistent start, "change" then
    // disturbs it, and "plan" is what must follow for the favourites in "now".
    struct Row {
        const char* what;
        std::vector<Wanted> before;          // the favourites that the folders are in line with
        std::function<void(OnDisk&)> change; // what became of the folders since
        std::vector<Wanted> now;
        std::vector<std::string> plan;
    };
    // A new favourite gets its script, service, timer and link before the timer is started, so
    // nothing refers to a file not yet written. A rewritten timer is restarted, and if its link
    // was missing too, that is added without a second start. When a timer and its link both go,
    // the stop comes once, before the first of them. Of two favourites with the same name, the
    // later one counts.
    const Row rows[] = {
        {"nothing on disk, one scheduled favourite",
         {},
         {},
         {EveryTwoHours("A")},
         {"write /s/" + kA + ".sh", "write /u/" + kA + ".service +reload",
          "write /u/" + kA + ".timer +reload", "link /l/" + kA + ".timer",
          "start " + kA + ".timer"}},
        {"favourites in the order of their units' names",
         {},
         {},
         {Never("B"), Never("A")},
         {"write /s/" + kA + ".sh", "write /u/" + kA + ".service +reload", "write /s/" + kB + ".sh",
          "write /u/" + kB + ".service +reload"}},
        {"units in line",
         {EveryTwoHours("A"), Mondays("B")},
         {},
         {EveryTwoHours("A"), Mondays("B")},
         {}},
        {"a favourite renamed",
         {EveryTwoHours("A")},
         {},
         {EveryTwoHours("B")},
         {"stop " + kA + ".service", "remove /u/" + kA + ".service", "stop " + kA + ".timer",
          "remove /u/" + kA + ".timer", "remove /l/" + kA + ".timer", "remove /s/" + kA + ".sh",
          "write /s/" + kB + ".sh", "write /u/" + kB + ".service +reload",
          "write /u/" + kB + ".timer +reload", "link /l/" + kB + ".timer",
          "start " + kB + ".timer"}},
        {"a schedule changed",
         {EveryTwoHours("A"), Mondays("B")},
         {},
         {Mondays("A"), Mondays("B")},
         {"write /u/" + kA + ".timer +reload", "restart " + kA + ".timer"}},
        {"a schedule changed while the timer's link was gone",
         {EveryTwoHours("A")},
         [](OnDisk& disk) { disk.links.entries.clear(); },
         {Mondays("A")},
         {"write /u/" + kA + ".timer +reload", "restart " + kA + ".timer",
          "link /l/" + kA + ".timer"}},
        {"a timer's link gone, the timer in line",
         {EveryTwoHours("A")},
         [](OnDisk& disk) { disk.links.entries.clear(); },
         {EveryTwoHours("A")},
         {"link /l/" + kA + ".timer", "start " + kA + ".timer"}},
        {"a favourite unscheduled",
         {EveryTwoHours("A"), Mondays("B")},
         {},
         {Mondays("B")},
         {"stop " + kA + ".service", "remove /u/" + kA + ".service", "stop " + kA + ".timer",
          "remove /u/" + kA + ".timer", "remove /l/" + kA + ".timer", "remove /s/" + kA + ".sh"}},
        {"a schedule that never runs any more",
         {EveryTwoHours("A")},
         {},
         {Never("A")},
         {"stop " + kA + ".timer", "remove /u/" + kA + ".timer", "remove /l/" + kA + ".timer"}},
        {"files under former names, beside other programs' units",
         {EveryTwoHours("A")},
         [](OnDisk& disk) {
             // The first name has the program's prefix and belongs to no favourite, so it goes.
             // The last differs from the prefix at the dot, which shows that the dot is part of
             // what is matched.
             for (const char* name : {"com.quillonbarrow.old.service", "other.service",
                                      "com.quillonbarrowish.service"})
                 disk.units.entries[name] = {"x", 0644};
             // A link whose timer file is already gone. Its timer must still be stopped, this time
             // before the link is removed.
             disk.links.entries["com.quillonbarrow.gone.timer"] = {};
             disk.links.entries["other.timer"] = {};
             // Lacks the prefix and is removed all the same: unlike the other two folders, the
             // scripts folder is not shared with other programs' files.
             disk.scripts.entries["A.sh"] = {};
         },
         {EveryTwoHours("A")},
         {"stop com.quillonbarrow.old.service", "remove /u/com.quillonbarrow.old.service",
          "stop com.quillonbarrow.gone.timer", "remove /l/com.quillonbarrow.gone.timer",
          "remove /s/A.sh"}},
        {"the scripts folder gone",
         {EveryTwoHours("A")},
         [](OnDisk& disk) { disk.scripts.entries.clear(); },
         {EveryTwoHours("A")},
         {"write /s/" + kA + ".sh"}},
        {"a unit opened up to others",
         {EveryTwoHours("A")},
         [](OnDisk& disk) { disk.units.entries[kA + ".service"].mode = 0666; },
         {EveryTwoHours("A")},
         {"mode /u/" + kA + ".service"}},
        {"something that is no file in a timer's place",
         {EveryTwoHours("A")},
         [](OnDisk& disk) { disk.units.entries[kA + ".timer"] = {}; },
         {EveryTwoHours("A")},
         {"write /u/" + kA + ".timer +reload", "restart " + kA + ".timer"}},
        {"two favourites of the same name",
         {},
         {},
         {EveryTwoHours("A"), Never("A")},
         {"write /s/" + kA + ".sh", "write /u/" + kA + ".service +reload"}},
    };
    for (const Row& row : rows) {
        OnDisk disk = Applied(PlanRebuild(row.before, NothingOnDisk()), NothingOnDisk());
        // Rows that give {} hold an empty std::function, and calling one would throw.
        if (row.change)
            row.change(disk);

        const Plan plan = PlanRebuild(row.now, disk);

        EXPECT_EQ(Lines(plan), row.plan) << row.what;
        // Planning again on the result must give no lines. A step that left something out of line,
        // or a comparison that never settles, would show up here as repeated work.
        EXPECT_EQ(Lines(PlanRebuild(row.now, Applied(plan, disk))), std::vector<std::string>{})
            << row.what << ": in line once the plan is made";
    }
}

TEST(ScheduledAgentsPlan, WritesTheScriptAndUnitsForTheSchedule) {
    const Plan plan = PlanRebuild({Mondays("Daily")}, NothingOnDisk());

    const std::string base = "com.quillonbarrow.Daily";
    // Comparing the whole map also shows that nothing else is written. The service runs the script
    // through /bin/sh with its path in quotes, and the timer carries the schedule text unchanged.
    EXPECT_EQ(
        Written(plan),
        (std::map<std::string, std::string>{
            {"/s/" + base + ".sh", "script of Daily"},
            {"/u/" + base + ".service",
             "[Unit]\nDescription=Quillonbarrow \"Daily\"\n\n[Service]\nType=oneshot\n"
             "ExecStart=/bin/sh \"/s/" +
                 base + ".sh\"\n"},
            {"/u/" + base + ".timer", "[Unit]\nDescription=Quillonbarrow \"Daily\"\n\n[Timer]\n" +
                                          kMondays + "\n[Install]\nWantedBy=timers.target\n"},
        }));
    // The sizes are asserted before indexing, since going past the end of a vector is undefined.
    // The four steps are script, service, timer and link, in that order.
    ASSERT_EQ(plan.agents.size(), 1u);
    const std::vector<Step>& steps = plan.agents[0].steps;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].mode, 0700) << "the script is the user's alone";
    EXPECT_EQ(steps[1].mode, 0644);
    EXPECT_EQ(steps[2].mode, 0644);
    // For a link step, the text field holds the path it points to rather than file content.
    EXPECT_EQ(steps[3].text, "/u/" + base + ".timer") << "the link points to the timer";
}

} // namespace
