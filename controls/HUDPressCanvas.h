#pragma once

#include "framework/Control.h"
#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <string>

// Base of the clickable picture controls: tracks a press the way a push button does (pressed while
// the pointer stays strictly inside) and finds the pictures in the application's Resources folder.
class HUDPressCanvas : public fw::Canvas {
public:
    HUDPressCanvas(fw::Window& window, std::string name);

    // The pressed look; kept by the control itself.
    bool Down = false;

protected:
    // Down and repaint; claims the press so that its drags and release come here.
    bool Event_MouseDown(int x, int y) override;
    // Down follows the pointer, repainting at every step.
    void Event_MouseDrag(int x, int y) override;

    // The edges themselves count as outside.
    bool StrictlyInside(int x, int y) const;

    // A picture file of the Resources folder; nullptr when there is no such folder.
    static fw::FolderItemPtr ResourceFile(const std::string& name);
    // An offscreen picture that starts fully transparent (a white mask); nullptr without area.
    static fw::PicturePtr NewTransparentPicture(int width, int height);
};
