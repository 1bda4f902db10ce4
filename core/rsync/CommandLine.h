#pragma once

#include "framework/FolderItem.h"

#include <string>

namespace Rsync {

// The choices of the settings, stored as their digits. A stored number that no name stands for
// is kept as it is: as a type it makes a one-way run that deletes nothing, as a treatment it adds
// no option to the command line.
enum class SyncType : int { TwoWay = 0, OneWay = 1 };
// What becomes of a file that both folders hold.
enum class ExistingFile : int { NewerWins = 0, SourceWins = 1, NeverReplaced = 2 };

// What the synchronisation settings ask of rsync.
struct Settings {
    SyncType TypeSync = SyncType::TwoWay;
    ExistingFile FileMod = ExistingFile::NewerWins;
    bool FileDelete = false; // delete from the target what the source lacks (one-way runs only)
};

// The shell command line that runs the rsync of the Resources folder from the contents of one
// folder into the other, with the options the settings select; "" when a folder is missing.
std::string CommandLine(const fw::FolderItemPtr& resources, const fw::FolderItemPtr& from,
                        const fw::FolderItemPtr& to, const Settings& settings);

} // namespace Rsync
