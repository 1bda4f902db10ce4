#pragma once

#include "controls/HUDPressCanvas.h"
#include "framework/ContextualMenu.h"

#include <string>

// A dark pop-up button drawn from three slices (left cap, stretched fill, right cap with the
// arrow) with its caption at the left. A press opens ContextMenu at once; the choice reaches
// the owner through the menu's own Action, and the owner writes it back into Caption. The
// button raises no event of its own.
class HUDPopupMenu : public HUDPressCanvas {
public:
    HUDPopupMenu(fw::Window& window, std::string name);

    // Shows after the next repaint.
    std::string Caption;
    // The window's menu, opened on a press; the window owns it.
    fw::ContextualMenu* ContextMenu = nullptr;

protected:
    void Event_Paint(fw::Graphics& g) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
};
