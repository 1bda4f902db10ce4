/*
 * Draws a pop-up button from three picture slices and opens its menu on a press. The paint loads
 * the slices, composes their colours and masks in an offscreen picture, copies that to the control
 * and writes the caption on top. Down, set by the base class on a press and cleared on release,
 * picks the pressed or normal picture files and keeps the caption white during the press.
 */
#include "controls/HUDPopupMenu.h"

#include "framework/Picture.h"
#include "framework/Text.h"

#include <utility>

namespace {

constexpr fw::Color kWhite(255, 255, 255);
constexpr fw::Color kDimmed(128, 128, 128);

constexpr int kLeftCapWidth = 6;
constexpr int kRightCapWidth = 19;
constexpr int kSliceHeight = 20;

// A slice's colours and its shape, loaded from the same file.
struct Slice {
    fw::PicturePtr colours;
    fw::PicturePtr shape;
};

} // namespace

HUDPopupMenu::HUDPopupMenu(fw::Window& window, std::string name)
    : HUDPressCanvas(window, std::move(name)) {}

void HUDPopupMenu::Event_Paint(fw::Graphics& g) {
    const std::string suffix = Down ? "-P.png" : "-N.png";
    const bool dimmed = !Down && (!Active() || !Enabled());
    g.ForeColor = dimmed ? kDimmed : kWhite;

    Slice slices[3];
    const char* names[3] = {"hud_popupLeft", "hud_popupFill", "hud_popupRight"};
    for (int i = 0; i < 3; ++i) {
        const fw::FolderItemPtr file = ResourceFile(names[i] + suffix);
        slices[i] = {fw::OpenAsPicture(file, 0.0), fw::OpenAsPictureWithMask(file, 0.0)};
        // One slice that fails to load ends the paint before anything is drawn, the caption
        // included.
        if (!slices[i].colours || !slices[i].shape)
            return;
    }
    fw::PicturePtr buffer = NewTransparentPicture(g.Width(), g.Height());
    if (!buffer)
        return;
    // Each slice goes into both images, because the mask starts white and would otherwise hide the
    // colours.
    fw::Graphics& colour = buffer->Graphics();
    fw::Graphics& mask = buffer->Mask(true)->Graphics();

    const Slice& left = slices[0];
    colour.DrawPicture(left.colours, 0, 0);
    mask.DrawPicture(left.shape->Mask(true), 0, 0);

    // The fill's first column, stretched over everything between the caps.
    const Slice& fill = slices[1];
    // At a width of 100 the fill is 75 wide from x 6, and the right cap starts at 81.
    const int fillWidth = buffer->Width() - kLeftCapWidth - kRightCapWidth;
    colour.DrawPicture(fill.colours, kLeftCapWidth, 0, fillWidth, buffer->Height(), 0, 0, 1,
                       kSliceHeight);
    mask.DrawPicture(fill.shape->Mask(true), kLeftCapWidth, 0, fillWidth, buffer->Height(), 0, 0, 1,
                     kSliceHeight);

    const Slice& right = slices[2];
    const int rightLeft = buffer->Width() - kRightCapWidth;
    colour.DrawPicture(right.colours, rightLeft, 0);
    mask.DrawPicture(right.shape->Mask(true), rightLeft, 0);

    g.DrawPicture(buffer, 0, 0);

    g.TextFont = "System";
    g.TextSize = 11;
    g.Bold = false;
    // The caption's y follows the height: at 21 it is (21 - 11) / 2 + 8 = 13.
    g.DrawString(Caption, 7, static_cast<int>(fw::ToInteger((Height() - 11) / 2.0 + 8.0)));
}

bool HUDPopupMenu::Event_MouseDown(int x, int y) {
    HUDPressCanvas::Event_MouseDown(x, y);
    // The menu takes the mouse and ends the press: the release comes as soon as the menu has
    // closed, and that puts the button up again.
    if (ContextMenu)
        ContextMenu->PopUp();
    return true;
}

void HUDPopupMenu::Event_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    Down = false;
    Refresh(true);
}
