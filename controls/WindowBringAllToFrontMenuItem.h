#pragma once

#include "controls/MacWindowActionMenuItem.h"

// Bring All to Front: enabled while a window that is not floating is in front.
class WindowBringAllToFrontMenuItem : public MacWindowActionMenuItem {
public:
    WindowBringAllToFrontMenuItem();

    void Event_EnableMenu() override;

protected:
    std::string Event_GetCommandID() override;
};
