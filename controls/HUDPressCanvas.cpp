/*
 * Keeps the press state for the picture controls: a mouse-down sets Down, each drag recomputes it
 * from the pointer, and both repaint, so a derived class can read Down in its paint and release
 * handlers.
 */
#include "controls/HUDPressCanvas.h"

#include "framework/Graphics.h"
#include "framework/Resources.h"

#include <utility>

HUDPressCanvas::HUDPressCanvas(fw::Window& window, std::string name)
    : fw::Canvas(window, std::move(name)) {}

bool HUDPressCanvas::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    Down = true;
    Refresh(true);
    return true;
}

void HUDPressCanvas::Event_MouseDrag(int x, int y) {
    Down = StrictlyInside(x, y);
    Refresh(true);
}

bool HUDPressCanvas::StrictlyInside(int x, int y) const {
    // With a width of 20, x counts as inside from 1 to 19.
    return x > 0 && x < Width() && y > 0 && y < Height();
}

fw::FolderItemPtr HUDPressCanvas::ResourceFile(const std::string& name) {
    return fw::ResourceFile(name);
}

fw::PicturePtr HUDPressCanvas::NewTransparentPicture(int width, int height) {
    fw::PicturePtr picture = fw::NewPicture(width, height, 32);
    if (!picture)
        return nullptr;
    fw::Graphics& mask = picture->Mask(true)->Graphics();
    mask.ForeColor = fw::Color(255, 255, 255);
    mask.FillRect(0, 0, width, height);
    return picture;
}
