#pragma once

#include "controls/MacWindowActionMenuItem.h"

namespace fw {
class Window;
}

// Zoom: enabled while the front window can grow both ways. Zooming a window that is not zoomed
// first keeps its bounds, to which the next zoom returns.
class WindowZoomMenuItem : public MacWindowActionMenuItem {
public:
    WindowZoomMenuItem();

    void Event_EnableMenu() override;

protected:
    std::string Event_GetCommandID() override;
    void Event_SendingCommand() override;

private:
    void SetState(fw::Window* w);
};
