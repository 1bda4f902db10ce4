#pragma once

#include "controls/MacWindowActionMenuItem.h"

// Minimize, with Command-M: enabled while the front window can be minimized.
class WindowMinimizeMenuItem : public MacWindowActionMenuItem {
public:
    WindowMinimizeMenuItem();

    void Event_EnableMenu() override;

protected:
    void Event_Open() override;
    std::string Event_GetCommandID() override;
};
