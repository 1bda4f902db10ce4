/*
 * Gives the toggle base what is particular to a check box: one of four pictures for the value and
 * pressed state, and the caption's text style.
 */
#include "controls/HUDCheckBox.h"

#include <utility>

HUDCheckBox::HUDCheckBox(fw::Window& window, std::string name)
    : HUDToggle(window, std::move(name)) {}

std::string HUDCheckBox::PictureName(bool value, bool down) const {
    if (value)
        return down ? "HUD-Checkbox_On-P.png" : "HUD-Checkbox_On-N.png";
    return down ? "HUD-Checkbox_Off-P.png" : "HUD-Checkbox_Off-N.png";
}

void HUDCheckBox::StyleCaption(fw::Graphics& colour, fw::Graphics& mask) const {
    colour.TextSize = 13;
    colour.Bold = true;
    mask.Bold = true;
}
