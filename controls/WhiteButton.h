#pragma once

#include "controls/PictureMemo.h"
#include "controls/PushCanvas.h"
#include "framework/FolderItem.h"
#include "framework/Picture.h"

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

private:
    // The picture file of a slice in the look whose pictures end with suffix.
    static fw::FolderItemPtr SliceFile(const std::string& slice, const std::string& suffix);
    // The button without its caption, in that look.
    fw::PicturePtr Compose(const std::string& suffix, int width, int height) const;

    PictureMemo look_;
};
