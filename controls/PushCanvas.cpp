/*
 * Runs Action on a release while Down is still set, then clears Down and repaints.
 */
#include "controls/PushCanvas.h"

#include <utility>

PushCanvas::PushCanvas(fw::Window& window, std::string name)
    : HUDPressCanvas(window, std::move(name)) {}

void PushCanvas::Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    if (Down && Action)
        Action();
    Down = false;
    Refresh(true);
}
