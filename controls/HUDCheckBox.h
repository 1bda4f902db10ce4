#pragma once

#include "controls/HUDToggle.h"

#include <string>

// The check box of the dark panels: a box picture chosen by Value and Down, and the caption.
class HUDCheckBox : public HUDToggle {
public:
    HUDCheckBox(fw::Window& window, std::string name);

protected:
    std::string PictureName(bool value, bool down) const override;
    // The caption's mask keeps the mask's default font and size.
    void StyleCaption(fw::Graphics& colour, fw::Graphics& mask) const override;
};
