#pragma once

#include "controls/HUDPressCanvas.h"
#include "framework/Window.h"

#include <string>

// The close box of the dark floating panels: the top-left 13 × 13 pixels of "CloseButton.png",
// veiled in black while pressed. A press released over it closes the window that holds it,
// through the window's ordinary Close.
class HUDCloseButton : public HUDPressCanvas {
public:
    HUDCloseButton(fw::Window& window, std::string name);

    // The window a click closes; set when the control opens.
    fw::Window* TheWIn = nullptr;

protected:
    void Event_Paint(fw::Graphics& g) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
};
