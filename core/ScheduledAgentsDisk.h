#pragma once

#include "core/ScheduledAgentsPlan.h"

#include <string>

// The rebuild's side of the disk and of systemd: what the folders hold, and the plan made so.
namespace ScheduledAgents {

struct Folders {
    std::string units;
    std::string links; // in units
    std::string program;
    std::string scripts; // in program
};

// What the folders hold, with the texts of the program's files.
OnDisk ReadOnDisk(const Folders& folders);

// Makes the folders that are missing, the program's the user's alone, then makes the plan's
// changes and has systemctl run away from the event loop, in the order asked, for the units to
// stop, reload and start. A timer starts only after systemd has reloaded the units, when the
// plan wrote any. The path of the first folder or file that could not be made, written or
// removed; "" when all was done.
std::string CarryOut(const Folders& folders, const Plan& plan);

} // namespace ScheduledAgents
