#pragma once

#include "controls/PictureMemo.h"
#include "controls/PushCanvas.h"
#include "framework/Color.h"
#include "framework/Picture.h"

#include <string>

// The push button of the dark panels, drawn in code: a pill with half-circle ends filled with a
// vertical grey gradient, a light border and a white bold caption shortened in its middle.
class HUDButton : public PushCanvas {
public:
    HUDButton(fw::Window& window, std::string name);

    // Shows after the next repaint.
    std::string Caption;

protected:
    void Event_Paint(fw::Graphics& g) override;

private:
    struct Look {
        fw::Color top;
        fw::Color bottom;
        fw::Color border;
        fw::Color body;   // in the mask
        int captionInset; // the caption's width limit is the width less this
    };

    fw::PicturePtr DrawNormal() const;
    fw::PicturePtr DrawDown() const;
    fw::PicturePtr DrawDisabled() const;
    // A picture of the control's size with its mask; nullptr when the control has no area.
    fw::PicturePtr DrawLook(const Look& look) const;

    PictureMemo look_;
};
