#pragma once

#include "controls/HUDToggle.h"

#include <string>

// The radio button of the dark panels. It keeps no group: a click toggles Value like a check
// box's, and the owner keeps its buttons exclusive. Its width follows its caption: 25 pixels
// plus the caption's width, set when it opens and whenever the caption changes.
class HUDRadioButton : public HUDToggle {
public:
    HUDRadioButton(fw::Window& window, std::string name);

    void SetCaption(const std::string& caption) override;

protected:
    std::string PictureName(bool value, bool down) const override;
    void StyleCaption(fw::Graphics& colour, fw::Graphics& mask) const override;
    void Event_Open() override;

private:
    void FitWidth();
};
