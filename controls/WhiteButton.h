#pragma once

#include "controls/PushCanvas.h"

#include <string>

// A push button drawn from three slices of "DividedButton" in the Resources folder (a left cap,
// a middle stretched between the caps, a right cap) with its caption centred on it.
class WhiteButton : public PushCanvas {
public:
    WhiteButton(fw::Window& window, std::string name);

    // Shows after the next repaint.
    std::string Caption;

protected:
    void Event_Paint(fw::Graphics& g) override;
};
