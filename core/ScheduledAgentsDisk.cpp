#include "core/ScheduledAgentsDisk.h"

#include "core/ScheduledAgents.h"
#include "framework/FolderItem.h"
#include "framework/ProgramQueue.h"
#include "framework/SpecialFolder.h"
#include "framework/Thread.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace ScheduledAgents {
namespace {

// What a rebuild could not do; the first file or folder it could not make, write or remove
// names the fault.
class Failures {
public:
    bool Check(bool done, const std::string& path) {
        if (!done && first_.empty())
            first_ = path;
        return done;
    }
    const std::string& First() const { return first_; }

private:
    std::string first_;
};

// Every entry of the folder, with the text and permissions of the program's files: those decide
// what is in line already.
FolderOnDisk Read(const std::string& path) {
    FolderOnDisk folder{path, {}};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        const std::string name = entry.path().filename().string();
        FileOnDisk& file = folder.entries[name];
        std::string text;
        if (!HasUnitPrefix(name) || !fw::ReadWholeFile(entry.path().string(), text))
            continue;
        file.text = std::move(text);
        std::error_code statusError;
        const std::filesystem::perms permissions = entry.symlink_status(statusError).permissions();
        file.mode = static_cast<int>(permissions & std::filesystem::perms::mask);
    }
    return folder;
}

fw::ProgramQueue& SystemdCalls() {
    static fw::ProgramQueue calls;
    return calls;
}

std::vector<std::string> Systemctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"systemctl", "--user"});
    return arguments;
}

// The folder, made when it is missing, and the user's alone also when it was there before: no one
// else can put a script of theirs in place of one that a timer runs.
bool MakePrivateFolder(const std::string& path, Failures& failures) {
    return failures.Check(fw::SpecialFolder::CreateFolderPath(fw::FolderItem::FromPath(path)) &&
                              fw::SetPermissions(path, 0700),
                          path);
}

bool Make(const Step& step, bool linksMade) {
    switch (step.kind) {
    case Step::Kind::Write:
        return fw::AtomicWriteFile(step.path, step.text, step.mode);
    case Step::Kind::SetMode:
        return fw::SetPermissions(step.path, step.mode);
    case Step::Kind::Link: {
        std::error_code error;
        if (linksMade)
            std::filesystem::create_symlink(step.text, step.path, error);
        return linksMade && !error;
    }
    }
    return false;
}

} // namespace

OnDisk ReadOnDisk(const Folders& folders) {
    return {Read(folders.units), Read(folders.links), Read(folders.scripts)};
}

std::string CarryOut(const Folders& folders, const Plan& plan) {
    Failures failures;
    const bool linksMade =
        failures.Check(fw::SpecialFolder::CreateFolderPath(fw::FolderItem::FromPath(folders.links)),
                       folders.links);
    const bool scriptsMade = MakePrivateFolder(folders.program, failures) &&
                             MakePrivateFolder(folders.scripts, failures);

    bool reload = false;
    for (const Removal& removal : plan.removals) {
        if (!removal.stopFirst.empty()) {
            SystemdCalls().Add(Systemctl({"stop", removal.stopFirst}));
            reload = true;
        }
        failures.Check(fw::FolderItem::FromPath(removal.path)->Delete(), removal.path);
        fw::Yield();
    }

    // Each step of a favourite is made only once the one before it is: no unit names a script
    // that is not there, and no timer is started that is not on disk. Without its folder no
    // favourite has a script.
    std::vector<std::string> start;
    std::vector<std::string> restart;
    for (const AgentPlan& agent : plan.agents) {
        for (const Step& step : agent.steps) {
            if (!scriptsMade || !failures.Check(Make(step, linksMade), step.path))
                break;
            reload = reload || step.reload;
            if (step.then == Step::Then::StartTimer)
                start.push_back(agent.timer);
            else if (step.then == Step::Then::RestartTimer)
                restart.push_back(agent.timer);
        }
    }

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
    return failures.First();
}

void WaitForSystemd() {
    SystemdCalls().WaitUntilDone();
}

} // namespace ScheduledAgents
