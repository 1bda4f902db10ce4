#pragma once

#include "framework/FolderItem.h"

#include <string>

namespace fw {

// Who the program is to the desktop, so that taskbars, docks and notification servers match its
// windows and notices to its installed launcher and show its icon.
struct ApplicationIdentity {
    // The X class of every window: the StartupWMClass of the desktop entry.
    std::string WindowClass;
    // The desktop file's name without ".desktop".
    std::string DesktopEntry;
    // The icon's name in the installed icon theme, for notification servers.
    std::string IconName;
    // The picture every window carries as its icon.
    FolderItemPtr IconFile;
};

// Applies it to the runtime; call it once, after the runtime and before the first window.
void SetApplicationIdentity(const ApplicationIdentity& identity);

// The identity set, empty until then.
const ApplicationIdentity& CurrentApplicationIdentity();

} // namespace fw
