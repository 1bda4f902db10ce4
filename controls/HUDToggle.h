#pragma once

#include "controls/HUDPressCanvas.h"
#include "controls/PictureMemo.h"
#include "framework/Graphics.h"

#include <functional>
#include <string>

// The two-state picture controls of the HUD panels: a state picture with a white bold caption to
// its right, composed offscreen so that only the picture and the caption cover the panel. A click
// that ends inside toggles Value and raises Action; setting a property from code raises nothing
// and repaints nothing.
class HUDToggle : public HUDPressCanvas {
public:
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);

    bool Value = false;
    // Picture and caption flush with the right edge.
    bool RightAlign = false;

    // Raised after a click has toggled Value.
    std::function<void()> Action;

protected:
    HUDToggle(fw::Window& window, std::string name);

    // The Resources file of the state's picture.
    virtual std::string PictureName(bool value, bool down) const = 0;
    // The text settings of the caption in the colour image and in the mask.
    virtual void StyleCaption(fw::Graphics& colour, fw::Graphics& mask) const = 0;

    // The caption's width in whole pixels, measured as the paint measures it.
    int CaptionWidth() const;

    void Event_Paint(fw::Graphics& g) override;
    void Event_MouseUp(int x, int y) override;

private:
    // The state picture and the caption, composed: transparent around them.
    fw::PicturePtr Compose(int width, int height) const;

    std::string caption_;
    PictureMemo look_;
};
