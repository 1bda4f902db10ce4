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

    // The icon a desktop notice names: the picture's path while it is there, which a server
    // shows whatever icon themes it looks in, else the icon's name in the theme.
    std::string NoticeIcon() const;
};

// Applies it to the runtime; call it once, after the runtime and before the first window.
void SetApplicationIdentity(const ApplicationIdentity& identity);

// The identity set, empty until then.
const ApplicationIdentity& CurrentApplicationIdentity();

namespace internal {
// Gives the runtime the identity's icon as a window comes up, once per identity; a start-up that
// decodes the picture ahead (DecodeAhead) spares the first window the reading.
void ApplyApplicationIcon();
} // namespace internal

} // namespace fw
