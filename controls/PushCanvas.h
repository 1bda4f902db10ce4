#pragma once

#include "controls/HUDPressCanvas.h"

#include <functional>
#include <string>

// A picture push button: a release raises Action when the press is still on the button, as the
// last drag left Down, and the normal look is painted after the handler returns.
class PushCanvas : public HUDPressCanvas {
public:
    // Raised once per press at most, while the button still shows its pressed look.
    std::function<void()> Action;

protected:
    PushCanvas(fw::Window& window, std::string name);

    void Event_MouseUp(int x, int y) override;
};
