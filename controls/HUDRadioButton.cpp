#include "controls/HUDRadioButton.h"

#include <initializer_list>
#include <utility>

HUDRadioButton::HUDRadioButton(fw::Window& window, std::string name)
    : HUDToggle(window, std::move(name)) {}

void HUDRadioButton::SetCaption(const std::string& caption) {
    HUDToggle::SetCaption(caption);
    FitWidth();
}

std::string HUDRadioButton::PictureName(bool value, bool down) const {
    if (value)
        return down ? "HUDRadioOnP.png" : "HUDRadioOnN.png";
    return down ? "HUDRadioOffP.png" : "HUDRadioOffN.png";
}

void HUDRadioButton::StyleCaption(fw::Graphics& colour, fw::Graphics& mask) const {
    for (fw::Graphics* g : {&colour, &mask}) {
        g->TextSize = 13;
        g->Bold = true;
        g->TextFont = "System";
    }
}

void HUDRadioButton::Event_Open() {
    HUDToggle::Event_Open();
    FitWidth();
}

// Geometry changes stay out of the paint: resizing there would repaint from inside a repaint.
void HUDRadioButton::FitWidth() {
    // 22 before the caption, 3 after it.
    SetWidth(22 + CaptionWidth() + 3);
}
