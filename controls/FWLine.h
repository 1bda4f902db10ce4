#pragma once

#include "framework/Control.h"

#include <functional>
#include <string>

// An embossed horizontal separator: a dark row with a lighter row below it, across the full
// width and centred in the height, the rest transparent. It is painted once, into the backdrop,
// when the control opens.
class FWLine : public fw::Canvas {
public:
    FWLine(fw::Window& window, std::string name);

    // Raised at the start of the opening, before the separator exists; the control handles its
    // base's Open itself.
    std::function<void()> OPen;

protected:
    void Event_Open() override;
};
