#pragma once

#include "framework/FolderItem.h"

// The user's folders, following the XDG base directories ($HOME and $XDG_* are honoured).
namespace fw::SpecialFolder {

FolderItemPtr Home();
FolderItemPtr Preferences();     // $XDG_CONFIG_HOME, default ~/.config
FolderItemPtr ApplicationData(); // $XDG_DATA_HOME, default ~/.local/share
FolderItemPtr Logs();            // $XDG_STATE_HOME, default ~/.local/state
FolderItemPtr LaunchAgents();    // $XDG_CONFIG_HOME/systemd/user
FolderItemPtr Temporary();

// Creates a folder and its missing parents, each made for the user alone (0700), as the base
// directories ask; folders that are there already are left as they are.
bool CreateFolderPath(const FolderItemPtr& folder);

} // namespace fw::SpecialFolder
