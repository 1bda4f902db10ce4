#pragma once

#include "framework/FolderItem.h"

#include <string>

namespace Rsync {

// What the synchronisation settings ask of rsync.
struct Settings {
    int TypeSync = 0;        // 0 two-way, 1 one-way
    int FileMod = 0;         // 0 newer wins, 1 source wins, 2 never replace in the target
    bool FileDelete = false; // delete from the target what the source lacks (one-way runs only)
};

// The shell command line that runs the rsync of the Resources folder from the contents of one
// folder into the other, with the options the settings select; "" when a folder is missing.
std::string CommandLine(const fw::FolderItemPtr& resources, const fw::FolderItemPtr& from,
                        const fw::FolderItemPtr& to, const Settings& settings);

} // namespace Rsync
